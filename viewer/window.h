#pragma once
// The SDL window and its OpenGL context: a 3.3 core context, or on request an OpenGL ES
// 3.0 context (the phone's and the browser's feature set, to try the renderer in).
#include <string>

#include <SDL2/SDL.h>

#include "platform/math.h"

namespace gl {

struct WindowOptions {
  int width = 450;
  int height = 800;
  std::string title = "Gauntlane";
  bool es = false;  // an OpenGL ES 3.0 context in place of desktop 3.3 core
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window; false with `error` set when there is no display or no usable GL.
  bool Open(const WindowOptions& options, std::string& error);
  void SwapBuffers();

  // Whether the context is OpenGL ES 3.0 (else desktop 3.3 core).
  bool es() const { return es_; }
  // The window's size in window coordinates (what mouse events report).
  Vec2 size() const;
  // The size of what is drawn, in pixels (larger than size() on high-density screens).
  Vec2 drawableSize() const;
  SDL_Window* handle() const { return window_; }

 private:
  bool CreateContext(bool es);

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool es_ = false;
};

}  // namespace gl
