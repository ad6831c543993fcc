#pragma once
// Pointer input. A press on the screen goes first to the topmost UI button under it, else
// along a ray from the main camera to the first collider hit; the components of that
// object hear OnPointerDown. While the pointer is held, OnPointerDrag (once per frame in
// which it moved) and the final OnPointerUp go to the object that was pressed, even when
// the pointer has left it. A button is clicked when the pointer is released over it.
// With multi-touch off (Application::SetMultiTouchEnabled) only pointer 0 counts.
#include "platform/math.h"

namespace gl {

struct Input {
  static constexpr int kMaxPointers = 10;
  // The current screen position of pointer 0 (pixels, origin bottom left).
  static Vec2 pointerPosition();
  static Vec2 pointerPosition(int pointerId);
  static bool pointerHeld(int pointerId = 0);
  // How many pointers are held down.
  static int pointerCount();
};

// Feeds pointer events into the input queue: the viewer's mouse and touches, a bot, or a
// test. Each event is delivered in the next frame's input phase, in order.
struct PointerDriver {
  static void Press(Vec2 screenPoint, int pointerId = 0);
  static void MoveTo(Vec2 screenPoint, int pointerId = 0);
  static void Release(int pointerId = 0);
};

}  // namespace gl
