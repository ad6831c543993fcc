/*
 * Passes the player's touch on to the director cached at Start; with none cached, the touch does
 * nothing.
 */
#include "director/fever_ender.h"

#include "director/main_system.h"
#include "platform/collider.h"

namespace gl {

MainSystem* FeverEnder::mainSystem = nullptr;

void FeverEnder::Start() { mainSystem = MainSystem::inst; }

void FeverEnder::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player") && mainSystem) mainSystem->FeverEnd();
}

}  // namespace gl
