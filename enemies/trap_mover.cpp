/*
 * Slides its object out along x and back in an endless routine, pausing after each leg.
 */
#include "enemies/trap_mover.h"

#include "platform/transform.h"
#include "platform/tween.h"

namespace gl {

void TrapMover::Start() { StartRoutine("Mover"); }

Routine TrapMover::Mover() {
  // Read once, so a later change of side or moveIns has no effect. With side false and moveIns 3,
  // a trap at x 5 goes to 2 and back.
  const float offset = side ? moveIns : -moveIns;
  for (;;) {
    Tweens::MoveX(transform(), transform().position().x + offset, moveDuration);
    co_await Wait(moveDuration);
    co_await Wait(moveTurm);
    Tweens::MoveX(transform(), transform().position().x - offset, moveDuration);
    co_await Wait(moveDuration);
    co_await Wait(moveTurm);
  }
}

void TrapMover::Fields(FieldVisitor& v) {
  Field(v, "side", side);
  Field(v, "moveIns", moveIns);
  Field(v, "moveDuration", moveDuration);
  Field(v, "moveTurm", moveTurm);
}

void TrapMover::Operations(OperationVisitor& v) { v.RoutineOp("Mover", [this] { return Mover(); }); }

}  // namespace gl
