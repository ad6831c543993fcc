#pragma once
// Sends each pointer event where it belongs: to the ad on screen when it takes the press
// (and the drag and release that follow), else on to the game through `sink`. On the
// desktop it translates SDL's events itself; the browser's window hands it pointer actions.
// A run of moves of one pointer is passed on as its last, since the game hears one drag
// per frame anyway; a fast mouse then cannot flood the input queue.
#include <array>
#include <functional>

#include "platform/input.h"
#include "viewer/ad_overlay.h"
#include "viewer/pointer_action.h"
#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>

#include "viewer/pointer_translator.h"
#endif

namespace gl {

class EventRouter {
 public:
  using Sink = std::function<void(const PointerAction&)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  const AdOverlay& overlay() const { return overlay_; }
#ifndef __EMSCRIPTEN__
  PointerTranslator& translator() { return translator_; }
  // False when the event is not pointer input.
  bool Route(const SDL_Event& event);
#endif
  void Route(const PointerAction& action);
  // Passes on the moves held back; called once the frame's events are all routed.
  void Flush();

 private:
  void Send(const PointerAction& action);

#ifndef __EMSCRIPTEN__
  PointerTranslator translator_;
#endif
  AdOverlay overlay_;
  Sink sink_;
  std::array<bool, Input::kMaxPointers> movePending_{};
  std::array<PointerAction, Input::kMaxPointers> pendingMove_{};
};

}  // namespace gl
