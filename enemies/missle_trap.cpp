/*
 * Launches a missile when the hero's body enters the trigger, unless fever smashes the trap first.
 * The contact shows missile and marker, then the Missle routine handles the delayed flight and
 * switches the trap off.
 */
#include "enemies/missle_trap.h"

#include "enemies/trap_guard.h"
#include "hero/player_controller.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/tween.h"

namespace gl {

void MissleTrap::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body")) return;
  const PlayerController* hero = PlayerController::inst;
  // A missing hero counts as not in fever, so the trap still launches.
  if (FeverSmashes(*this, hero && hero->feverCheck, true)) return;
  if (Transform* m = missle.get()) m->gameObject().SetActive(true);
  if (Transform* t = target.get()) {
    t->gameObject().SetActive(true);
    // The marker moves with the view from now on.
    if (Camera* camera = Camera::main()) t->SetParent(&camera->transform(), true);
  }
  StartRoutine("Missle");
}

Routine MissleTrap::Missle() {
  co_await Wait(1);
  // The goal is read after the first wait: a missile then at z 40 flies to 65.
  if (Transform* m = missle.get()) Tweens::MoveZ(*m, m->position().z + 25, 2);
  // Matches the tween's duration of 2, so the trap goes off as the flight ends, 3 seconds after
  // launch.
  co_await Wait(2);
  gameObject().SetActive(false);
}

void MissleTrap::Fields(FieldVisitor& v) {
  Field(v, "missle", missle);
  Field(v, "target", target);
}

void MissleTrap::Operations(OperationVisitor& v) { v.RoutineOp("Missle", [this] { return Missle(); }); }

}  // namespace gl
