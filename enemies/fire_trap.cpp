#include "enemies/fire_trap.h"

#include "hero/player_controller.h"
#include "platform/collider.h"

namespace gl {

PlayerController* FireTrap::player = nullptr;

void FireTrap::Start() { player = PlayerController::inst; }

void FireTrap::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) StartRoutine("DamageManager");
}

void FireTrap::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) StopRoutine("DamageManager");
}

Routine FireTrap::DamageManager() {
  for (;;) {
    // The live hero: the cached one may belong to a scene that has gone.
    player = PlayerController::inst;
    if (player) player->power -= 1;
    co_await Wait(0.5);
  }
}

void FireTrap::Operations(OperationVisitor& v) {
  v.RoutineOp("DamageManager", [this] { return DamageManager(); });
}

}  // namespace gl
