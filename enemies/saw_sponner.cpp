/*
 * Switches its children on in index order, the first 2 seconds after Start and the next ones 0.1
 * seconds apart, so the sixth comes at about 2.5 seconds.
 */
#include "enemies/saw_sponner.h"

#include "platform/game_object.h"

namespace gl {

void SawSponner::Start() { StartRoutine("Spawn"); }

Routine SawSponner::Spawn() {
  co_await Wait(2);
  for (int i = 0; i < transform().childCount(); ++i) {
    if (Transform* saw = transform().GetChild(i)) saw->gameObject().SetActive(true);
    co_await Wait(0.1);
  }
}

void SawSponner::Operations(OperationVisitor& v) { v.RoutineOp("Spawn", [this] { return Spawn(); }); }

}  // namespace gl
