/*
 * Drops the stone on body contact, unless fever smashes the trap first. Marker and stone are each
 * optional.
 */
#include "enemies/stone_trap.h"

#include "enemies/trap_guard.h"
#include "hero/player_controller.h"
#include "platform/collider.h"

namespace gl {

void StoneTrap::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body")) return;
  const PlayerController* hero = PlayerController::inst;
  if (FeverSmashes(*this, hero && hero->feverCheck, true)) return;
  if (GameObject* marker = target.get()) marker->SetActive(true);
  if (Rigidbody* body = stone.get()) {
    // The stone object is switched on first, then handed to physics by clearing its kinematic
    // flag.
    body->gameObject().SetActive(true);
    body->SetIsKinematic(false);
  }
}

void StoneTrap::Fields(FieldVisitor& v) {
  Field(v, "stone", stone);
  Field(v, "target", target);
}

}  // namespace gl
