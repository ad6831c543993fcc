#pragma once
// Where the 3D passes draw when they draw at less than the screen's resolution: a colour
// texture and a depth buffer the size of the screen, of which the scene takes the bottom
// left part at its scale; that part is then stretched over the screen (filtered) before
// the UI is drawn on top at full resolution. Resized only when the screen is, so a change
// of scale costs nothing.
#include "platform/math.h"
#include "viewer/gl_headers.h"

namespace gl {

class SpriteBatch;

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the target for a scene of `scene` pixels on a screen of `screen`, cleared.
  // False (and nothing bound) when the GL cannot make one: draw straight to the screen then.
  bool Begin(Vec2 screen, Vec2 scene);
  // Back to the screen, which gets the scene stretched over it.
  void Compose(SpriteBatch& batch, Vec2 screen, Vec2 scene);
  GLuint framebuffer() const { return framebuffer_; }

 private:
  bool Resize(Vec2 screen);
  void Release();

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  Vec2 size_{0, 0};
  bool broken_ = false;  // the GL refused it once: not tried again
};

}  // namespace gl
