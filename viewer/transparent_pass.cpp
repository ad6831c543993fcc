#include "viewer/transparent_pass.h"

#include "viewer/effect_painter.h"
#include "viewer/effect_sprites.h"
#include "viewer/gl_headers.h"
#include "viewer/mesh_shader.h"
#include "viewer/sprite_batch.h"

namespace gl {

namespace {

constexpr float kBlobLift = 0.03f;  // over the ground, against depth fighting
// Alpha of the black quad: where the glow's coverage is 1, a quarter of the ground's colour
// remains.
constexpr float kBlobDarkness = 0.75f;

}  // namespace

void TransparentPass::Draw(const ScenePassContext& c, const std::vector<SceneRenderer::Blob>& blobs,
                           const std::vector<SceneRenderer::Effect>& effects, const EffectPainter& painter,
                           const EffectSprites& sprites, const std::vector<SceneFeel::Burst>& bursts) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // What is see-through (mostly a building faded out of the camera's way, over a large part
  // of the screen) is not worth its shadow lookups: at its faded alpha the sun's shade on it
  // hardly shows.
  c.shader.SetShadows(false);
  c.shader.Draw(c.list.transparent(), c.instances, c.meshes, c.art);
  glBindVertexArray(c.spriteVertexArray);

  c.batch.Begin(c.viewProjection, sprites.texture());
  const UvRect glow = EffectSprites::Of(EffectSprite::Glow);
  for (const SceneRenderer::Blob& b : blobs) {
    const Vec3 at{b.at.x, b.at.y + kBlobLift, b.at.z};
    const float r = b.radius;
    c.batch.Quad(at + Vec3{-r, 0, -r}, at + Vec3{r, 0, -r}, at + Vec3{r, 0, r}, at + Vec3{-r, 0, r}, glow,
                 Color{0, 0, 0, kBlobDarkness});
  }
  for (const SceneRenderer::Effect& e : effects) painter.Paint(*e.effect, e.style, true, c.batch);
  c.batch.Flush();

  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  c.batch.Begin(c.viewProjection, sprites.texture());
  for (const SceneRenderer::Effect& e : effects) painter.Paint(*e.effect, e.style, false, c.batch);
  int salt = 0;
  for (const SceneFeel::Burst& b : bursts) painter.PaintBurst(b.at, b.progress, b.size, b.strength, b.core, b.rim, ++salt * 97, c.batch);
  c.batch.Flush();

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace gl
