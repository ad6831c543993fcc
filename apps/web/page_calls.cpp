// What the page (web/app_shell.js) and its tests call in the game: the screen's safe insets,
// where the UI is drawn, and a store write.
#include <emscripten/emscripten.h>

#include <array>

#include "platform/camera.h"
#include "platform/store.h"
#include "platform/ui.h"

// The parts of the canvas that a notch, rounded corners or system bars cover, as fractions of
// its width (left, right) and height (bottom, top); the UI is laid out in the rest.
extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_set_safe_insets(double left, double right, double bottom, double top) {
  gl::Canvas::SetSafeInsets({static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                             static_cast<float>(top)});
}

// Where the UI's reference canvas lies, as fractions of the canvas from its top left:
// i = 0 left, 1 top, 2 right, 3 bottom (whatever the drawing buffer's size).
extern "C" EMSCRIPTEN_KEEPALIVE double gauntlane_ui_edge(int i) {
  const gl::Vec2 screen = gl::Camera::screenSize();
  const gl::Vec2 lo = gl::Canvas::CanvasToScreenPoint({0, 0}) / screen;
  const gl::Vec2 hi = gl::Canvas::CanvasToScreenPoint(gl::Canvas::kReferenceSize) / screen;
  const std::array<double, 4> edges{lo.x, 1.0 - hi.y, hi.x, 1.0 - lo.y};
  return i >= 0 && i < 4 ? edges[static_cast<std::size_t>(i)] : 0.0;
}

// An int written to the player's store, as `gauntlane store set` does on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_store_set_int(const char* key, int value) {
  if (key) gl::Store::SetInt(key, value);
}
