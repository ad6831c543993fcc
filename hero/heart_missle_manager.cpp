/*
 * Opens the heart burst through one routine, Missle, with two ways in. Start runs it with the
 * shake unless singleCheck is set, and SingleAttack runs it without. The two waits before the
 * burst add up to 0.25 s.
 */
#include "hero/heart_missle_manager.h"

#include "platform/camera.h"
#include "platform/tween.h"

namespace gl {

void HeartMissleManager::Start() {
  if (!singleCheck) StartRoutine("Missle", Missle(true));
}

// Passes the routine itself because the operation registered as "Missle" carries the shake.
void HeartMissleManager::SingleAttack(Transform& /*t*/) { StartRoutine("Missle", Missle(false)); }

void HeartMissleManager::ShakeCamera() {
  if (Camera* camera = Camera::main()) Tweens::ShakePosition(camera->transform(), 0.1f, 0.1f, 10, 90, true);
}

Routine HeartMissleManager::Missle(bool shake) {
  co_await Wait(0.15);
  co_await Wait(0.1);
  if (GameObject* boom = boomEffects.get()) {
    boom->transform().SetParent(&transform(), true);
    boom->SetActive(true);
  }
  if (shake) ShakeCamera();
  co_await Wait(0.4);
}

void HeartMissleManager::Fields(FieldVisitor& v) {
  Field(v, "singleCheck", singleCheck);
  Field(v, "boomEffects", boomEffects);
}

void HeartMissleManager::Operations(OperationVisitor& v) {
  v.Operation("SingleAttack", [this] { SingleAttack(transform()); });
  v.Operation("ShakeCamera", [this] { ShakeCamera(); });
  v.RoutineOp("Missle", [this] { return Missle(true); });
}

}  // namespace gl
