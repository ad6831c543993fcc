/*
 * Moves the heart through a rise, a swell and a drop, with each wait at least as long as the tween
 * before it so that the steps do not overlap.
 */
#include "hero/heart_big_bang_manager.h"

#include "platform/tween.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

void HeartBigBangManager::Start() {
  mainSystem = Stage::Link();
  StartRoutine("BigBang");
}

Routine HeartBigBangManager::BigBang() {
  co_await Wait(0.5);
  if (GameObject* h = heart.get()) {
    Tweens::MoveY(h->transform(), 1.8f, 0.55f);
    Tweens::Scale(h->transform(), 10, 0.55f);
  }
  co_await Wait(0.6);
  // Read now: the director goes with its scene.
  mainSystem = Stage::Link();
  const Transform* aim = mainSystem ? mainSystem.context()->effectPoint.get() : nullptr;
  // Takes x and z from the aim but a fixed height: an aim at (2, 1, 30) sends the heart to (2,
  // -0.25, 30).
  if (GameObject* h = heart.get(); h && aim) Tweens::Move(h->transform(), Vec3{aim->position().x, -0.25f, aim->position().z}, 0.2f);
  co_await Wait(0.2);
  gameObject().SetActive(false);
}

void HeartBigBangManager::Fields(FieldVisitor& v) { Field(v, "heart", heart); }

void HeartBigBangManager::Operations(OperationVisitor& v) { v.RoutineOp("BigBang", [this] { return BigBang(); }); }

}  // namespace gl
