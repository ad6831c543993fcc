/*
 * Gives a haptic pulse when a Boss-tagged collider enters, then hides the first child if there is
 * one.
 */
#include "hero/down_controller.h"

#include "director/main_system.h"
#include "platform/collider.h"
#include "platform/game_object.h"

namespace gl {

void DownController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Boss")) return;
  MainSystem::Vibrate();
  if (Transform* first = transform().GetChild(0)) first->gameObject().SetActive(false);
}

}  // namespace gl
