/*
 * Merges runs of moves per pointer while keeping each pointer's own order: a held move goes out
 * before that pointer's next press or release, or at Flush.
 */
#include "viewer/event_router.h"

namespace gl {

#ifndef __EMSCRIPTEN__
bool EventRouter::Route(const SDL_Event& event) {
  PointerAction action;
  if (!translator_.Translate(event, action)) return false;
  Route(action);
  return true;
}
#endif

void EventRouter::Route(const PointerAction& action) {
  // The id indexes both arrays, so an action outside their range is dropped.
  if (action.pointerId < 0 || action.pointerId >= Input::kMaxPointers) return;
  const auto id = static_cast<std::size_t>(action.pointerId);
  if (action.kind == PointerAction::Kind::Move) {
    pendingMove_[id] = action;
    movePending_[id] = true;
    return;
  }
  // The pointer's last move lands before its press or release.
  if (movePending_[id]) {
    movePending_[id] = false;
    Send(pendingMove_[id]);
  }
  Send(action);
}

void EventRouter::Flush() {
  for (std::size_t id = 0; id < movePending_.size(); ++id)
    if (movePending_[id]) {
      // Cleared before sending, so a sink that calls back in cannot send this move twice.
      movePending_[id] = false;
      Send(pendingMove_[id]);
    }
}

void EventRouter::Send(const PointerAction& action) {
  // The overlay is asked first, even when no sink is set.
  if (!overlay_.Consume(action) && sink_) sink_(action);
}

}  // namespace gl
