#pragma once
// The window in which a person plays: it draws the loaded scenes and the UI through the
// platform calls, and turns the mouse into pointer events for the input queue. It knows
// the generic components only (meshes, materials, lights, camera, UI, particle effects).
//
// The main loop (apps/) drives it once per frame:
//   viewer->PumpEvents();   // mouse and keys; the pointer events reach the next frame
//   world.Frame(dt);
//   viewer->Render();
//   viewer->Present();
//
// Keys: F1 calls the developer-panel hook, F2 shows the frame-time overlay.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "viewer/atlas.h"
#include "viewer/event_router.h"
#include "viewer/frame_overlay.h"
#include "viewer/image_library.h"
#include "viewer/render_scale.h"
#include "viewer/scene_renderer.h"
#include "viewer/scene_target.h"
#include "viewer/screenshot.h"
#include "viewer/sprite_batch.h"
#include "viewer/ui_renderer.h"
// The window and its input: SDL on the desktop, the page's canvas in the browser.
#include "viewer/window.h"

namespace gl {

struct ViewerOptions {
  WindowOptions window;
  // Tried in order; the first that loads is the UI font.
  std::vector<std::filesystem::path> fontFiles;
  // Where UI sprites find their pictures (<name>.png); empty: every sprite is a shape.
  std::filesystem::path imageFolder;
  // Where pointer actions go that no ad on screen takes: the input queue (PointerDriver),
  // so they reach the game in the next frame.
  std::function<void(const PointerAction&)> onPointer;
  // F1: shows or hides the developer's test panel.
  std::function<void()> onDeveloperPanelKey;
};

class Viewer {
 public:
  // Whether a window system is there to open a window on (X11 or Wayland).
  static bool DisplayAvailable();
  // Opens the window; null with `error` set when it cannot.
  static std::unique_ptr<Viewer> Open(ViewerOptions options, std::string& error);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Handles the window's events: pointer input into the queue, keys, resizes, closing.
  void PumpEvents();
#ifndef __EMSCRIPTEN__
  // One event, as PumpEvents handles it (moves wait for the end of PumpEvents).
  void HandleEvent(const SDL_Event& event);
#endif
  bool closeRequested() const { return closeRequested_; }

  // What the presentation over the game adds to the frames from now on.
  void SetFeel(const SceneFeel& feel) { scene_.SetFeel(feel); }
  void Render();
  void Present();
  // Writes the frame last rendered (call before Present) as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
  // The real duration of the last frame, and how much of it was work rather than waiting.
  // The render scale adapts to them (in the window, to the frame's work; in the browser,
  // whose drawing is done elsewhere, to the time between frames).
  void RecordFrameTime(double frameSeconds, double workSeconds);
  // Holds the 3D passes at one scale of the screen's resolution (a screenshot: 1).
  void FixRenderScale(float scale) { renderScale_.Fix(scale); }
  float renderScale() const { return renderScale_.scale(); }

  Vec2 screenSize() const { return screen_; }
  bool openGlEs() const { return window_.es(); }
  // What the scene drew in the last frame (objects, culled, batches, draw calls).
  const SceneRenderer::Stats& sceneStats() const { return scene_.stats(); }
  const std::filesystem::path& fontFile() const { return fontFile_; }

 private:
  Viewer() = default;
  bool Init(ViewerOptions options, std::string& error);
  void UpdateGeometry();

  // Declared first so that it is destroyed last: GL objects need their context.
  Window window_;
  GLuint vertexArray_ = 0;
  ViewerOptions options_;
  Atlas atlas_;
  SpriteBatch batch_;
  SceneRenderer scene_;
  ImageLibrary images_;
  UiRenderer ui_;
  FrameOverlay frameOverlay_;
  EventRouter events_;
  Screenshot screenshot_;
  SceneTarget sceneTarget_;
#ifdef __EMSCRIPTEN__
  // The page's frames come at the display's rate: slower than 54 a second is busy.
  RenderScale renderScale_{0.0185, 0.0175};
#else
  RenderScale renderScale_;
#endif
  std::filesystem::path fontFile_;
  Vec2 screen_{1, 1};
  bool closeRequested_ = false;
};

}  // namespace gl
