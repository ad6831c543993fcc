#include "viewer/viewer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/time.h"
#include "viewer/feel_overlay.h"
#include "viewer/ui_pass.h"

namespace gl {

bool Viewer::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  // A variable that is set but empty counts as no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
#endif
}

std::unique_ptr<Viewer> Viewer::Open(ViewerOptions options, std::string& error) {
  // The constructor is private, so std::make_unique cannot call it. When Init fails, the
  // unique_ptr destroys the half-built viewer on return.
  std::unique_ptr<Viewer> viewer(new Viewer());
  if (!viewer->Init(std::move(options), error)) return nullptr;
  return viewer;
}

Viewer::~Viewer() {
  // With no one looking, the figures are posed whole again.
  Animator::PoseEverything();
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool Viewer::Init(ViewerOptions options, std::string& error) {
  options_ = std::move(options);
  events_.SetSink(options_.onPointer);
  // An OpenGL ES 3.0 context on request: the renderer as the phone and the browser run it.
  if (const char* es = std::getenv("GAUNTLANE_OPENGL_ES"); es && std::string_view(es) == "1") options_.window.es = true;
  if (!window_.Open(options_.window, error)) return false;
#ifdef __EMSCRIPTEN__
  // The page's hiding and showing is the phone's background and foreground.
  window_.SetFocusHandler([](bool focused) { Application::NotifyFocus(focused); });
  // Under the 3D passes' lowest scale, a busy page draws its whole buffer at fewer pixels
  // to a CSS pixel, down to one.
  renderScale_.SetLowest(RenderScale::kLowest * window_.LeastPixelShare());
#endif
  // The sprite batch's vertex array; each mesh shape has its own.
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  // Meshes drawn as the page draws them, to check that way on the desktop.
  MeshInstances::Submission submission = MeshInstances::kPlatformSubmission;
  if (const char* copies = std::getenv("GAUNTLANE_MESH_COPIES"); copies && std::string_view(copies) == "1")
    submission = MeshInstances::Submission::Copies;
  if (!batch_.Init(error) || !scene_.Init(vertexArray_, error, submission)) return false;
  fontFile_ = atlas_.Build(options_.fontFiles);
  images_.SetFolder(options_.imageFolder);
  if (fontFile_.empty()) Log::Warning("viewer: no font could be loaded; texts are not drawn");
  glDisable(GL_CULL_FACE);
  Log::Info(std::string("viewer: OpenGL ") + (window_.es() ? "ES 3.0, " : "3.3 core profile, ") +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  UpdateGeometry();
  return true;
}

void Viewer::UpdateGeometry() {
  screen_ = window_.drawableSize();
#ifndef __EMSCRIPTEN__
  events_.translator().SetGeometry(window_.size(), screen_);
#endif
  // Pointer input and the UI's canvas scaling both read the screen size.
  Camera::SetScreenSize(screen_);
}

#ifdef __EMSCRIPTEN__
void Viewer::PumpEvents() {
  window_.SetPixelShare(std::min(1.0f, renderScale_.scale() / RenderScale::kLowest));
  window_.Poll([this](const PointerAction& action) { events_.Route(action); });
  UpdateGeometry();
  events_.Flush();
}
#else
void Viewer::PumpEvents() {
  UpdateGeometry();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  events_.Flush();
}

void Viewer::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateGeometry();
      // The window's focus is the phone's foreground: the cross-promotion video stops and
      // redraws on it.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
      break;
    case SDL_KEYDOWN:
      // Holding F2 down would otherwise flip the overlay with every repeat.
      if (event.key.repeat) return;
      if (event.key.keysym.sym == SDLK_F1 && options_.onDeveloperPanelKey) options_.onDeveloperPanelKey();
      if (event.key.keysym.sym == SDLK_F2) frameOverlay_.Toggle();
      return;
    default:
      break;
  }
  events_.Route(event);
}
#endif

void Viewer::RecordFrameTime(double frameSeconds, double workSeconds) {
  frameOverlay_.Record(frameSeconds, workSeconds);
#ifdef __EMSCRIPTEN__
  renderScale_.Record(frameSeconds);
#else
  renderScale_.Record(workSeconds);
#endif
}

void Viewer::Render() {
  // Below the 3D passes' floor the page's buffer shrinks instead (PumpEvents).
  const float scale = std::max(renderScale_.scale(), RenderScale::kLowest);
  const Vec2 scene = scale < 1 ? glm::max(glm::round(screen_ * scale), Vec2(1, 1)) : screen_;
  if (scale < 1 && sceneTarget_.Begin(screen_, scene)) {
    // The 3D passes at the render scale, stretched over the screen; the UI sharp on top.
    scene_.Draw(scene, batch_, atlas_, sceneTarget_.framebuffer(), scale);
    // A hit's flash lights the scene alone, under the UI: added at the scene's resolution it
    // costs a third of the screen's pixels, which on a long slam was the busiest frames' tail.
    FeelOverlay::DrawFlash(scene_.flash(), scene, batch_, atlas_);
    sceneTarget_.Compose(batch_, screen_, scene);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(screen_, batch_, atlas_);
    FeelOverlay::DrawFlash(scene_.flash(), screen_, batch_, atlas_);
  }
  // Under the UI: a screen's card, coming in, covers the caption.
  FeelOverlay::DrawCaption(scene_.feel(), screen_, batch_, atlas_);
  UiPass::Draw(scene_, ui_, images_, events_, frameOverlay_, screen_, batch_, atlas_);
}

void Viewer::Present() { window_.SwapBuffers(); }

bool Viewer::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  return screenshot_.Write(file, static_cast<int>(screen_.x), static_cast<int>(screen_.y), error);
}

}  // namespace gl
