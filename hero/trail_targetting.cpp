/*
 * Moves the trail by half-second tweens, each aimed where the target stood at its start; without a
 * target the loop idles and picks up one set later.
 */
#include "hero/trail_targetting.h"

#include "platform/tween.h"

namespace gl {

void TrailTargetting::Start() { StartRoutine("Follow"); }

Routine TrailTargetting::Follow() {
  for (;;) {
    if (const Transform* aim = target.get()) Tweens::Move(transform(), aim->position(), 0.5f);
    co_await Wait(0.5);
  }
}

void TrailTargetting::Fields(FieldVisitor& v) { Field(v, "target", target); }

void TrailTargetting::Operations(OperationVisitor& v) { v.RoutineOp("Follow", [this] { return Follow(); }); }

}  // namespace gl
