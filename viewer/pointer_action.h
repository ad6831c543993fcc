#pragma once
// One pointer's press, move or release, in screen pixels (origin bottom left): what the
// window's input device (SDL on the desktop, the page's touch and mouse events in the
// browser) hands the event router.
#include "platform/math.h"

namespace gl {

struct PointerAction {
  enum class Kind { Press, Move, Release };
  Kind kind = Kind::Move;
  int pointerId = 0;
  Vec2 position{0, 0};
};

}  // namespace gl
