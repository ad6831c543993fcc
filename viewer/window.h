#pragma once
// The SDL window and its OpenGL context: a 3.3 core context where the driver offers one,
// else a 2.1 compatibility context (old drivers, some remote displays).
#include <string>

#include <SDL2/SDL.h>

#include "platform/math.h"

namespace gl {

struct WindowOptions {
  int width = 450;
  int height = 800;
  std::string title = "Gauntlane";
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

  // Whether the context is 3.3 core (else 2.1 compatibility).
  bool core() const { return core_; }
  // The window's size in window coordinates (what mouse events report).
  Vec2 size() const;
  // The size of what is drawn, in pixels (larger than size() on high-density screens).
  Vec2 drawableSize() const;
  SDL_Window* handle() const { return window_; }

 private:
  bool CreateContext(bool core);

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool core_ = false;
};

}  // namespace gl
