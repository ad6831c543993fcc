/*
 * Checks a runner enemy every frame and plays its cues when its state changes. A root or hip body
 * that is no longer kinematic counts as knocked; standing_ and braced_ carry the previous state,
 * so a knock or an approach sounds once.
 */
#include "enemies/enemy_cues.h"

#include <algorithm>

#include "enemies/enemy_controller.h"
#include "hero/player_controller.h"
#include "platform/rigidbody.h"

namespace gl {

// A smoothstep over distance: 9 or more gives 0, 4 or less gives 1, and 6.5 gives t = 0.5 and so
// 0.25 * 2 = 0.5.
float EnemyCues::Brace(float distance) {
  const float t = std::clamp((kBraceDistance - distance) / kBraceRamp, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void EnemyCues::OnEnable() {
  braced_ = false;
  standing_ = false;
}

bool EnemyCues::Knocked() const {
  const EnemyController* enemy = enemy_.get();
  const Rigidbody* root = root_.get();
  const Rigidbody* hips = enemy ? enemy->regRig.get() : nullptr;
  return (root && !root->isKinematic()) || (hips && !hips->isKinematic());
}

void EnemyCues::Update() {
  if (!enemy_) {
    enemy_ = Ref<EnemyController>(gameObject().GetComponent<EnemyController>());
    root_ = Ref<Rigidbody>(gameObject().GetComponent<Rigidbody>());
  }
  const EnemyController* enemy = enemy_.get();
  if (!enemy || enemy->building) return;
  const PlayerController* hero = PlayerController::inst;
  if (Knocked()) {
    // A hero type outside the list plays nothing, yet the knock is still used up below.
    if (standing_ && hero && hero->type >= 0 && static_cast<std::size_t>(hero->type) < knocked.size()) {
      const Cue& blow = knocked[static_cast<std::size_t>(hero->type)];
      if (Component* target = blow.target.get()) target->CallOperation(blow.operation);
    }
    standing_ = false;
    return;
  }
  standing_ = true;
  if (!hero) return;
  // Once per approach: the hero going out of reach (past it, or the enemy placed again)
  // lets it brace again.
  const bool near = Brace(glm::length(transform().position() - hero->transform().position())) > 0;
  if (near && !braced_) CallEach(brace);
  braced_ = near;
}

void EnemyCues::Fields(FieldVisitor& v) {
  Field(v, "brace", brace);
  Field(v, "knocked", knocked);
}

}  // namespace gl
