/*
 * Registers its own object as the start manager's canvasText, which SliderSystem hides on the
 * first drag.
 */
#include "director/starter_setup.h"

#include "hero/start_manager.h"

namespace gl {

void StarterSetup::Start() {
  if (StartManager* start = StartManager::inst) start->canvasText = &gameObject();
}

}  // namespace gl
