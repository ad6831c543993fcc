#pragma once
// The window the game is drawn in, with its OpenGL context and its size. Each platform has its
// own file behind this one declaration:
//   window.cpp               the desktop's SDL window: a 3.3 core context, or on request an
//                            OpenGL ES 3.0 context (the phone's and the browser's feature set,
//                            to try the renderer in); the viewer reads SDL's events itself.
//   web/canvas_window.cpp    the page's canvas "#canvas" with a WebGL 2 context, and its touch,
//                            mouse and visibility events, queued as they come and handed on by
//                            Poll, in the frame. The canvas fills the page's height in portrait
//                            (index.html sizes it); its drawing buffer is its CSS size times the
//                            device's pixel ratio (up to a cap), so a phone draws sharp; a busy
//                            page takes less of that ratio (SetPixelShare), down to one.
#include <string>

#include "platform/math.h"

#ifdef __EMSCRIPTEN__
#include <array>
#include <functional>

#include <emscripten/html5.h>

#include "platform/function_ref.h"
#include "platform/input.h"
#include "viewer/pointer_action.h"
#else
#include <SDL2/SDL.h>
#endif

namespace gl {

struct WindowOptions {
  int width = 450;
  int height = 800;
  std::string title = "Gauntlane";
  // An OpenGL ES 3.0 context in place of desktop 3.3 core. The browser's WebGL 2 is OpenGL
  // ES 3.0 whatever this says.
  bool es = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current; false with `error` set when there is no
  // display or no usable GL (in the browser: no WebGL 2). The browser's canvas takes no options.
  bool Open(const WindowOptions& options, std::string& error);
  // Shows the frame drawn. The browser shows it when the frame's callback returns.
  void SwapBuffers();

  // Whether the context is OpenGL ES 3.0 (else desktop 3.3 core): the shaders take the ES
  // version line.
  bool es() const { return es_; }
  // The window's size in window coordinates (what mouse and touch events report).
  Vec2 size() const;
  // The size of what is drawn, in pixels (larger than size() on high-density screens).
  Vec2 drawableSize() const;

#ifdef __EMSCRIPTEN__
  // Fits the drawing buffer to the canvas, then hands on the pointer actions queued since the
  // last call.
  void Poll(FunctionRef<void(const PointerAction&)> pointer);
  // How much of the (capped) device pixel ratio the drawing buffer takes, from the next Poll:
  // 1 is all of it; less trades sharpness for frames on a busy page, never under one pixel
  // to a CSS pixel.
  void SetPixelShare(float share) { pixelShare_ = share; }
  // The least share that still changes anything on this screen (1 on a screen of ratio 1).
  float LeastPixelShare() const;
  // Called as the page is hidden (false) and shown again (true). It runs at once, between
  // frames: a hidden page gets no frames until it is shown.
  void SetFocusHandler(std::function<void(bool focused)> handler) { onFocus_ = std::move(handler); }
#else
  SDL_Window* handle() const { return window_; }
#endif

 private:
  bool es_ = false;

#ifdef __EMSCRIPTEN__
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
  float pixelShare_ = 1;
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
#else
  bool CreateContext(bool es);

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
#endif
};

}  // namespace gl
