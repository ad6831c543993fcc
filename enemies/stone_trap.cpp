/*
 * Drops a stone when a collider tagged "Body" enters, by activating it and handing its body to
 * physics. In fever the trap shows an effect and switches itself off instead, before marker or
 * stone is touched.
 */
#include "enemies/stone_trap.h"

#include "director/main_system.h"
#include "hero/player_controller.h"
#include "platform/collider.h"

namespace gl {

void StoneTrap::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body")) return;
  const PlayerController* hero = PlayerController::inst;
  if (hero && hero->feverCheck) {
    if (MainSystem* director = MainSystem::inst) director->DamageFX(transform());
    gameObject().SetActive(false);
    return;
  }
  if (GameObject* marker = target.get()) marker->SetActive(true);
  if (Rigidbody* body = stone.get()) {
    body->gameObject().SetActive(true);
    body->SetIsKinematic(false);
  }
}

void StoneTrap::Fields(FieldVisitor& v) {
  Field(v, "stone", stone);
  Field(v, "target", target);
}

}  // namespace gl
