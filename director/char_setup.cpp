/*
 * At scene start, hands its own object as the hero to the director and the steering, skipping
 * either if absent.
 */
#include "director/char_setup.h"

#include "director/main_system.h"
#include "director/slider_system.h"

namespace gl {

void CharSetup::Start() {
  if (MainSystem* director = MainSystem::inst) director->player = &gameObject();
  if (SliderSystem* steering = SliderSystem::inst) steering->player = &gameObject();
}

}  // namespace gl
