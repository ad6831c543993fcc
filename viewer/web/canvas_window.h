#pragma once
// The browser's window: the page's canvas "#canvas" with a WebGL 2 context, and its touch,
// mouse and visibility events. It stands in for the SDL window of the desktop build with the
// same calls; the page's events are queued as they come and handed on by Poll, in the frame.
//
// The canvas fills the page's height in portrait (index.html sizes it); its drawing buffer
// is its CSS size times the device's pixel ratio, so a phone draws at its full resolution.
#include <array>
#include <functional>
#include <string>

#include <emscripten/html5.h>

#include "platform/function_ref.h"
#include "platform/input.h"
#include "platform/math.h"
#include "viewer/pointer_action.h"

namespace gl {

struct WindowOptions {
  int width = 450;
  int height = 800;
  std::string title = "Gauntlane";
  bool es = true;  // WebGL 2 is OpenGL ES 3.0, always
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the WebGL 2 context and listens to the page; false with `error` set without WebGL 2.
  bool Open(const WindowOptions& options, std::string& error);
  // The browser shows the frame when the frame's callback returns.
  void SwapBuffers() {}

  // WebGL 2 is OpenGL ES 3.0: the shaders take the ES version line.
  bool es() const { return true; }
  // The canvas's CSS size (what touch and mouse events report) and its drawing buffer's.
  Vec2 size() const { return css_; }
  Vec2 drawableSize() const { return drawable_; }

  // Fits the drawing buffer to the canvas, then hands on the pointer actions queued since the
  // last call.
  void Poll(FunctionRef<void(const PointerAction&)> pointer);
  // Called as the page is hidden (false) and shown again (true). It runs at once, between
  // frames: a hidden page gets no frames until it is shown.
  void SetFocusHandler(std::function<void(bool focused)> handler) { onFocus_ = std::move(handler); }

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

  void FitDrawingBuffer();
  Vec2 ToScreen(double cssX, double cssY) const;
  void Queue(PointerAction::Kind kind, int pointer, Vec2 at);
  int SlotOf(long touch) const;
  int FreeSlot() const;
  void ReleaseAll();

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  Vec2 css_{1, 1};
  Vec2 drawable_{1, 1};
  // Room for a burst of events between two frames; past it the oldest moves are dropped
  // first (a press or release is never dropped while a move can make room).
  static constexpr int kQueueSize = 256;
  std::array<PointerAction, kQueueSize> queue_{};
  int queued_ = 0;
  bool mouseHeld_ = false;
  Vec2 lastMouse_{0, 0};
  std::array<long, Input::kMaxPointers> touches_{};
  std::array<bool, Input::kMaxPointers> touchDown_{};
  std::array<Vec2, Input::kMaxPointers> lastTouch_{};
  bool hidden_ = false;
  std::function<void(bool)> onFocus_;
};

}  // namespace gl
