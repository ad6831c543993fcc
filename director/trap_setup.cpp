/*
 * Registers its own object as the director's trap, provided a director exists by then.
 */
#include "director/trap_setup.h"

#include "director/main_system.h"

namespace gl {

void TrapSetup::Start() {
  if (MainSystem* director = MainSystem::inst) director->trap = &gameObject();
}

}  // namespace gl
