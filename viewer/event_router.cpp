#include "viewer/event_router.h"

namespace gl {

bool EventRouter::Route(const SDL_Event& event) {
  PointerAction action;
  if (!translator_.Translate(event, action)) return false;
  if (!overlay_.Consume(action) && sink_) sink_(action);
  return true;
}

}  // namespace gl
