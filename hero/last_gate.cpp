/*
 * When the hero enters and is not meelee, disables the BoxCollider on the bone of its current
 * type, if there is one.
 */
#include "hero/last_gate.h"

#include "hero/player_controller.h"
#include "platform/box_collider.h"

namespace gl {

void LastGate::OnTriggerEnter(Collider& other) {
  const PlayerController* hero = PlayerController::inst;
  if (!other.CompareTag("Player") || !hero || hero->meelee) return;
  GameObject* bone = hero->charaBone(hero->type);
  if (BoxCollider* box = bone ? bone->GetComponent<BoxCollider>() : nullptr) box->SetEnabled(false);
}

}  // namespace gl
