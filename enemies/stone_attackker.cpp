/*
 * Sorts the stone's contacts by tag: a body loses power, a floor breaks the parent trap. A body
 * touched in fever, or with no hero present, has no effect.
 */
#include "enemies/stone_attackker.h"

#include "hero/player_controller.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

void StoneAttackker::OnTriggerEnter(Collider& other) {
  StageEffects* director = Stage::effects();
  PlayerController* hero = PlayerController::inst;
  if (other.CompareTag("Body") && hero && !hero->feverCheck) {
    // No lower limit is applied here: power 2 becomes -1.
    hero->power -= 3;
    if (director) {
      director->ShakeCamera();
      director->DamageFX(hero->transform());
    }
    // Called after the subtraction, so it runs with the reduced power already in place.
    hero->PlayerStatus();
    // Switched off so that the same stone cannot hit twice.
    gameObject().SetActive(false);
    return;
  }
  if (other.CompareTag("Floor") && !armChecker) {
    if (Transform* parent = transform().parent()) {
      if (BoxCollider* box = parent->gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
      if (Transform* piece = parent->GetChild(1)) piece->gameObject().SetActive(false);
    }
    if (director) director->DamageFX(transform());
  }
}

void StoneAttackker::Fields(FieldVisitor& v) { Field(v, "armChecker", armChecker); }

}  // namespace gl
