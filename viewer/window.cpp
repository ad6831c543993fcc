/*
 * Opens an SDL window and makes an OpenGL context current in it, in desktop or ES form. Open runs
 * in stages (video subsystem, window, context) and stops at the first that fails with SDL's
 * message in `error`. What was already made stays in the members for the destructor to release. GL
 * calls and shader building must wait until Open has succeeded.
 */
#include "viewer/window.h"

#include "viewer/gl_headers.h"
#include "viewer/shader_program.h"

namespace gl {

// Undoes Open backwards, each step only if it was reached: the context goes before its window, and
// the window before the subsystem.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display could be opened: ") + SDL_GetError();
    return false;
  }
  // Set only after success, so that each start is matched by one quit.
  sdlStarted_ = true;
  // These must come before SDL_CreateWindow, which picks the window's pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    return false;
  }
  if (!CreateContext(options.es)) {
    error = std::string(options.es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  ShaderProgram::SetDialect(es_ ? GlslDialect::Es300 : GlslDialect::Desktop330);
  // The main loop paces itself at 60 frames a second; waiting for the display as well
  // would halve the rate whenever a frame just misses it.
  SDL_GL_SetSwapInterval(0);
  return true;
}

bool Window::CreateContext(bool es) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // The major version is 3 either way: 3.0 for ES, 3.3 for desktop.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return false;
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    SDL_GL_DeleteContext(context_);
    // Without this the destructor would delete the context a second time.
    context_ = nullptr;
    return false;
  }
  es_ = es;
  return true;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace gl
