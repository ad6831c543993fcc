/*
 * Turns pointer events into sideways moves of the hero root. A press stores the world point under
 * the pointer; each drag measures the step from the stored point, replaces it and tweens the
 * hero's local x. The first drag also hides the start text and gets the run going through the
 * director. While bossSwitch is set, nothing is steered and the stored point stays as it was.
 */
#include "director/slider_system.h"

#include <algorithm>

#include "boss/boss_holding_system.h"
#include "director/main_system.h"
#include "hero/start_manager.h"
#include "platform/camera.h"
#include "platform/tween.h"

namespace gl {

SliderSystem* SliderSystem::inst = nullptr;
MainSystem* SliderSystem::mainSystem = nullptr;

void SliderSystem::Awake() {
  if (inst) return;
  inst = this;
  SteeringSurface::Register(*this);
}

void SliderSystem::Start() {
  mainSystem = MainSystem::inst;
  if (mainSystem) mainSystem->slider = &gameObject();
  holdingAttack = BossHoldingSystem::inst;
}

// Only the registered instance clears the shared pointers, so destroying a duplicate leaves the
// live one working.
void SliderSystem::OnDestroy() {
  if (inst != this) return;
  inst = nullptr;
  SteeringSurface::Unregister(*this);
  mainSystem = nullptr;
}

Vec3 SliderSystem::WorldPoint(Vec2 screenPoint) {
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, kDepth}) : Vec3{0, 0, 0};
}

void SliderSystem::OnPointerDown(const PointerEvent& event) {
  if (bossSwitch) return;
  initMousePos = WorldPoint(event.position);
}

void SliderSystem::OnPointerDrag(const PointerEvent& event) {
  if (!switching) {
    // The first drag of the stage starts the run, even at the boss arena.
    switching = true;
    if (StartManager* start = StartManager::inst; start && start->canvasText) start->canvasText->SetActive(false);
    if (mainSystem) {
      mainSystem->GameStart();
      mainSystem->Midder();
    }
  }
  if (bossSwitch) return;
  const Vec3 p = WorldPoint(event.position);
  const float dx = (p.x - initMousePos.x) * swaipeDic;
  // Stored before the hero check, so drags made without a hero do not add up to a jump later.
  initMousePos = p;
  GameObject* hero = player.get();
  if (!hero) return;
  // Half the width of the range around blockLimit: with blockLimit 2 and fieldLimit 3, x stays
  // within -1 to 5. Without a director it is 0, which pins the hero to blockLimit.
  const float limit = mainSystem ? mainSystem->fieldLimit : 0;
  // The hero root's parent sits at x = 0 unturned, so its local x is its world x.
  const float target = std::min(std::max(dx + hero->transform().position().x, blockLimit - limit), blockLimit + limit);
  Tweens::LocalMoveX(hero->transform(), target, 0.01f);
}

void SliderSystem::ShakeCamera() {
  if (Camera* camera = Camera::main()) Tweens::ShakePosition(camera->transform(), 0.1f, 0.1f, 10, 90, true);
}

void SliderSystem::StartHoldingFight() {
  if (BossHoldingSystem* holding = holdingAttack.get()) holding->StartHolding();
}

void SliderSystem::Fields(FieldVisitor& v) {
  Field(v, "holdingAttack", holdingAttack);
  Field(v, "player", player);
  Field(v, "initMousePos", initMousePos);
  Field(v, "swaipeDic", swaipeDic);
  Field(v, "bossSwitch", bossSwitch);
  Field(v, "blockLimit", blockLimit);
  Field(v, "switching", switching);
}

void SliderSystem::Operations(OperationVisitor& v) { v.Operation("ShakeCamera", [this] { ShakeCamera(); }); }

}  // namespace gl
