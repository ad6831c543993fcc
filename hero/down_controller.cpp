/*
 * Each entry of a collider tagged Boss repeats the pulse; a volume that has no children only
 * vibrates.
 */
#include "hero/down_controller.h"

#include "platform/collider.h"
#include "platform/game_object.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

void DownController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Boss")) return;
  StageEffects::Vibrate();
  if (Transform* first = transform().GetChild(0)) first->gameObject().SetActive(false);
}

}  // namespace gl
