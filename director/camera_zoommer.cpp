/*
 * Copies the authored speed and steering limit to the director when the hero enters, and tweens
 * the main camera to the authored field of view.
 */
#include "director/camera_zoommer.h"

#include "director/main_system.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/tween.h"

namespace gl {

void CameraZoommer::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (MainSystem* director = MainSystem::inst) {
    director->fieldLimit = limit;
    director->scrollSpeed = speed;
  }
  if (Camera* camera = Camera::main()) Tweens::FieldOfView(*camera, zoom, 1);
  // Switching the object off is what keeps the trigger from firing twice.
  gameObject().SetActive(false);
}

void CameraZoommer::Fields(FieldVisitor& v) {
  Field(v, "speed", speed);
  Field(v, "zoom", zoom);
  Field(v, "limit", limit);
}

}  // namespace gl
