#pragma once
// What is drawn over the opaque world without writing depth: transparent and faded meshes
// far to near, soft blob shadows under the crowds, then the particle effects and the hits' bursts, their
// covering parts (smoke, hearts, confetti) alpha blended and their glowing parts added.
#include <vector>

#include "viewer/render_passes.h"
#include "viewer/scene_renderer.h"

namespace gl {

struct TransparentPass {
  static void Draw(const ScenePassContext& c, const std::vector<SceneRenderer::Blob>& blobs,
                   const std::vector<SceneRenderer::Effect>& effects, const EffectPainter& painter,
                   const EffectSprites& sprites, const std::vector<SceneFeel::Burst>& bursts);
};

}  // namespace gl
