#pragma once
// Sends each SDL pointer event where it belongs: to the ad on screen when it takes the
// press (and the drag and release that follow), else on to the game through `sink`.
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

 private:
  PointerTranslator translator_;
  AdOverlay overlay_;
  Sink sink_;
};

}  // namespace gl
