#pragma once
// The opaque meshes, with depth writes on, in the draw list's state order (a batch at a
// time, each texture bound once), then the sky's gradient behind them.
#include "viewer/horizon_art.h"
#include "viewer/render_passes.h"

namespace gl {

struct OpaquePass {
  // The sky: `skyBottom` up to the horizon, fading to `skyTop` above it, and the world's far
  // silhouette on the horizon line.
  struct Sky {
    Color top, bottom, fog;
    HorizonKind horizon = HorizonKind::None;
    HorizonView view;
  };
  static void Draw(const ScenePassContext& c, Vec2 screen, const Atlas& atlas, const Sky& sky);
};

}  // namespace gl
