/*
 * Plays one of two gauge animations, chosen by `type` at start. Both run as routines whose waits
 * match the tweens they launch, so `time` sets the pace of the whole sequence.
 */
#include "hud/fill_manager.h"

#include "platform/game_object.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl {

namespace {

constexpr float kColorTime = 0.2f;

Image* ChildImage(const Transform& t, int index) {
  const Transform* child = t.GetChild(index);
  return child ? child->gameObject().GetComponent<Image>() : nullptr;
}

}  // namespace

void FillManager::Start() {
  if (type) {
    StartRoutine("Slacer", Slacer());
  } else {
    StartRoutine("Smasher", Smasher());
  }
}

// With `time` 1 the first image fills until 1.0 s and is coloured by 1.2 s, then the second fills
// until 2.2 s and is coloured by 2.4 s. If either image is missing, nothing plays.
Routine FillManager::Slacer() {
  Image* first = ChildImage(transform(), 0);
  Image* second = ChildImage(transform(), 1);
  if (!first || !second) co_return;
  Tweens::FillAmount(*first, 1, time);
  co_await Wait(time);
  Tweens::ColorTo(*first, finCol, kColorTime);
  co_await Wait(kColorTime);
  Tweens::FillAmount(*second, 1, time);
  co_await Wait(time);
  Tweens::ColorTo(*second, finCol, kColorTime);
}

Routine FillManager::Smasher() {
  Image* image = gameObject().GetComponent<Image>();
  if (!image) co_return;
  Tweens::FillAmount(*image, 1, time);
  // The full gauge stays on screen a while before it goes.
  co_await Wait(3 * time);
  gameObject().SetActive(false);
}

void FillManager::Fields(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "time", time);
  Field(v, "finCol", finCol);
}

void FillManager::Operations(OperationVisitor& v) {
  v.RoutineOp("Slacer", [this] { return Slacer(); });
  v.RoutineOp("Smasher", [this] { return Smasher(); });
}

}  // namespace gl
