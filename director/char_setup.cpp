/*
 * At scene start, hands its own object to the director and the steering record, whichever of them
 * exist.
 */
#include "director/char_setup.h"

#include "director/main_system.h"
#include "hero/steering_surface.h"

namespace gl {

void CharSetup::Start() {
  if (MainSystem* director = MainSystem::inst) director->player = &gameObject();
  if (SteeringRecord* steering = SteeringSurface::Current()) steering->player = &gameObject();
}

}  // namespace gl
