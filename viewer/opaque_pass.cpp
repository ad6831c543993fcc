#include "viewer/opaque_pass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "viewer/atlas.h"
#include "viewer/gl_headers.h"
#include "viewer/mesh_shader.h"
#include "viewer/sprite_batch.h"

namespace gl {

void OpaquePass::Draw(const ScenePassContext& c, Vec2 screen, const Atlas& atlas, const Sky& sky) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  c.shader.Draw(c.list.opaque(), c.instances, c.meshes, c.art);
  glBindVertexArray(c.spriteVertexArray);

  // The sky last, at the far plane: only what no mesh covers is shaded.
  glDepthRangef(1.0f, 1.0f);
  glDepthMask(GL_FALSE);
  c.batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  const Color top{sky.top.r, sky.top.g, sky.top.b, 1}, bottom{sky.bottom.r, sky.bottom.g, sky.bottom.b, 1};
  if (sky.horizon == HorizonKind::None) {
    c.batch.GradientRect({0, 0}, screen, atlas.solid(), bottom, top);
  } else {
    // The horizon's colour below the line; above it the sky deepens over half a screen.
    const float h = std::clamp(sky.view.horizonY, 0.0f, screen.y);
    const float deep = std::min(screen.y, h + screen.y * 0.5f);
    if (h > 0) c.batch.Rect({0, 0}, {screen.x, h}, atlas.solid(), bottom);
    if (deep > h) c.batch.GradientRect({0, h}, {screen.x, deep}, atlas.solid(), bottom, top);
    if (screen.y > deep) c.batch.Rect({0, deep}, screen, atlas.solid(), top);
    PaintHorizon(c.batch, atlas.solid(), sky.horizon, sky.view, bottom, sky.fog);
  }
  c.batch.Flush();
  glDepthRangef(0.0f, 1.0f);
  glDepthMask(GL_TRUE);
}

}  // namespace gl
