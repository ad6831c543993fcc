#include "enemies/stone_trap.h"

#include "hero/player_controller.h"
#include "platform/collider.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

void StoneTrap::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body")) return;
  const PlayerController* hero = PlayerController::inst;
  if (hero && hero->feverCheck) {
    if (StageEffects* effects = Stage::effects()) effects->DamageFX(transform());
    gameObject().SetActive(false);
    return;
  }
  if (GameObject* marker = target.get()) marker->SetActive(true);
  if (Rigidbody* body = stone.get()) {
    body->gameObject().SetActive(true);
    body->SetIsKinematic(false);
  }
}

void StoneTrap::Fields(FieldVisitor& v) {
  Field(v, "stone", stone);
  Field(v, "target", target);
}

}  // namespace gl
