/*
 * Draws the opaque batches with the mesh shader, which must already hold the frame's values, then
 * fills the uncovered pixels with the sky's gradient.
 */
#include "viewer/opaque_pass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "viewer/atlas.h"
#include "viewer/gl_headers.h"
#include "viewer/mesh_shader.h"
#include "viewer/sprite_batch.h"

namespace gl {

void OpaquePass::Draw(const ScenePassContext& c, Vec2 screen, const Atlas& atlas, Color skyTop, Color skyBottom) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  c.shader.Draw(c.list.opaque(), c.instances, c.meshes, c.art);
  glBindVertexArray(c.spriteVertexArray);

  // The sky last, at the far plane: only what no mesh covers is shaded.
  glDepthRangef(1.0f, 1.0f);
  // At depth 1 the sky passes the less-or-equal test just where the buffer still holds 1.
  glDepthMask(GL_FALSE);
  c.batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  c.batch.GradientRect({0, 0}, screen, atlas.solid(), Color{skyBottom.r, skyBottom.g, skyBottom.b, 1},
                       Color{skyTop.r, skyTop.g, skyTop.b, 1});
  c.batch.Flush();
  glDepthRangef(0.0f, 1.0f);
  // glClear obeys this mask too, so depth could not be cleared with it off.
  glDepthMask(GL_TRUE);
}

}  // namespace gl
