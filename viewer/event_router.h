#pragma once
// Sends each SDL pointer event where it belongs: to the ad on screen when it takes the
// press (and the drag and release that follow), else on to the game through `sink`.
// A run of moves of one pointer is passed on as its last, since the game hears one drag
// per frame anyway; a fast mouse then cannot flood the input queue.
#include <array>
#include <functional>

#include <SDL2/SDL.h>

#include "viewer/ad_overlay.h"
#include "viewer/pointer_translator.h"

namespace gl {

class EventRouter {
 public:
  using Sink = std::function<void(const PointerAction&)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  PointerTranslator& translator() { return translator_; }
  const AdOverlay& overlay() const { return overlay_; }
  // False when the event is not pointer input.
  bool Route(const SDL_Event& event);
  // Passes on the moves held back; called once the frame's events are all routed.
  void Flush();

 private:
  void Send(const PointerAction& action);

  PointerTranslator translator_;
  AdOverlay overlay_;
  Sink sink_;
  std::array<bool, Input::kMaxPointers> movePending_{};
  std::array<PointerAction, Input::kMaxPointers> pendingMove_{};
};

}  // namespace gl
