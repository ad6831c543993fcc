#pragma once
// The opaque meshes, with depth writes on, in the draw list's state order (one instanced
// draw per batch, each texture bound once), then the sky's gradient behind them.
#include "viewer/render_passes.h"

namespace gl {

struct OpaquePass {
  static void Draw(const ScenePassContext& c, Vec2 screen, const Atlas& atlas, Color skyTop, Color skyBottom);
};

}  // namespace gl
