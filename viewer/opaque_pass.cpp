#include "viewer/opaque_pass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "viewer/atlas.h"
#include "viewer/gl_headers.h"
#include "viewer/mesh_shader.h"
#include "viewer/sprite_batch.h"

namespace gl {

void OpaquePass::Draw(const ScenePassContext& c, Vec2 screen, const Atlas& atlas, Color skyTop, Color skyBottom) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  c.batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  c.batch.GradientRect({0, 0}, screen, atlas.solid(), Color{skyBottom.r, skyBottom.g, skyBottom.b, 1},
                       Color{skyTop.r, skyTop.g, skyTop.b, 1});
  c.batch.Flush();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  c.shader.Draw(c.list.opaque(), c.instances, c.meshes, c.art);
}

}  // namespace gl
