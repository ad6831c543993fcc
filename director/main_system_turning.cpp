// The director's turns: the track swings 90 degrees about the corner while the run stands,
// then the new straight piece is brought onto the hero's line and the run goes on.
#include "director/main_system.h"
#include "platform/tween.h"

namespace gl {

Routine MainSystem::RotateStage(bool checker, Ref<GameObject> holder, Ref<Transform> t) {
  Stopper(rotateSpeed);
  if (GameObject* steering = slider.get()) steering->SetActive(false);
  obj = holder;
  GameObject* holderObject = holder.get();
  const GameObject* pivotTemplate = rotater.get();
  const Transform* corner = t.get();
  if (holderObject && pivotTemplate && corner && fieldMover && fieldBlock) {
    // The pivot sits on the hero's line at the corner, so the track swings about the corner.
    GameObject& pivot = GameObject::Instantiate(*pivotTemplate, Vec3{0, 0, corner->position().z}, kIdentity);
    pivot.SetActive(true);
    pivot.transform().SetParent(&fieldMover->transform(), true);
    fieldBlock->transform().SetParent(&holderObject->transform(), true);
    holderObject->transform().SetParent(&pivot.transform(), true);
    rotateObj = &pivot;
    fieldRotater = &pivot.transform();
  }
  if (GameObject* hero = player.get()) Tweens::MoveX(hero->transform(), 0, 0.01f);
  co_await Wait(0.01);
  float angle = -90;
  if (checker) {
    left = true;
    angle = 90;
  } else {
    right = true;
  }
  if (Transform* pivot = fieldRotater.get()) Tweens::Rotate(*pivot, Vec3{0, angle, 0}, rotateSpeed);
  Invoke("Ballancer", rotateSpeed);
}

void MainSystem::Ballancer() {
  if (GameObject* holder = obj.get()) Tweens::MoveX(holder->transform(), 0, 0.1f);
  // A run lost during the turn stays lost: no second forward motion, no steering.
  if (lost_) return;
  StartRoutine("GameController", GameController());
  if (Animator* anim = playerAnim.get()) anim->speed = animationSpeed;
  if (GameObject* steering = slider.get()) steering->SetActive(true);
}

void MainSystem::TurningOperations(OperationVisitor& v) { v.Operation("Ballancer", [this] { Ballancer(); }); }

}  // namespace gl
