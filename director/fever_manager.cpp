#include "director/fever_manager.h"

#include "platform/game_object.h"

namespace gl {

// Start runs the first time the section is active, so the reveal plays once.
void FeverManager::Start() { StartRoutine("Spawn"); }

Routine FeverManager::Spawn() {
  // Child 0 stays as authored.
  for (int i = 1; i < transform().childCount(); ++i) {
    if (Transform* piece = transform().GetChild(i)) piece->gameObject().SetActive(true);
    co_await Wait(0.05);
  }
}

void FeverManager::Operations(OperationVisitor& v) {
  v.RoutineOp("Spawn", [this] { return Spawn(); });
}

}  // namespace gl
