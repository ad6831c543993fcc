/*
 * Plays a building's fall as a timed routine, started by a trigger entry of the hero's body. The
 * sign flag picks the turn, its length and the broken half shown.
 */
#include "enemies/broken_building.h"

#include "platform/collider.h"
#include "platform/tween.h"
#include "pools/pool_manager.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

namespace {

void Show(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->SetActive(true);
}

}  // namespace

void BrokenBuilding::OnTriggerEnter(Collider& other) {
  // Every pass of the body starts a fall of its own.
  if (other.CompareTag("Body")) StartRoutine("Break", Break());
}

Routine BrokenBuilding::Break() {
  if (StageEffects* effects = Stage::effects())
    if (Transform* parent = transform().parent()) effects->DamageFieldFX(*parent, sign);
  co_await Wait(0.5);
  // Both the tween's length and the wait after it, so the burst comes as the turn ends: 0.5 + 1.0
  // = 1.5 seconds after contact with sign set, 1.1 without.
  const float fall = sign ? 1.0f : 0.6f;
  if (Transform* b = building.get()) Tweens::Rotate(*b, sign ? Vec3{-120, -90, 90} : Vec3{-60, -90, 90}, fall);
  co_await Wait(fall);
  if (Transform* p = point.get()) PoolManager::GetDamage(*p);
  Show(sign ? left : right);
  // This is the member; the local of the same name went out of scope with the if above.
  Show(effects);
}

void BrokenBuilding::Fields(FieldVisitor& v) {
  Field(v, "sign", sign);
  Field(v, "effects", effects);
  Field(v, "building", building);
  Field(v, "point", point);
  Field(v, "left", left);
  Field(v, "right", right);
}

void BrokenBuilding::Operations(OperationVisitor& v) { v.RoutineOp("Break", [this] { return Break(); }); }

}  // namespace gl
