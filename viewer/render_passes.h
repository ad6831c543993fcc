#pragma once
// The passes of a frame, in the order they run, each in its own file:
//   shadow_pass       the sun's depth map of the opaque casters
//   opaque_pass       the opaque meshes by state, near to far within one; the sky behind them
//   transparent_pass  transparent and faded meshes far to near, blob shadows, particle effects
//   ui_pass           labels over the world, the UI, the overlays
// What the scene passes share for one frame.
#include <vector>

#include "platform/math.h"
#include "viewer/draw_list.h"
#include "viewer/gl_headers.h"

namespace gl {

class Atlas;
class EffectPainter;
class EffectSprites;
class MeshInstances;
class MeshShader;
class PrimitiveMeshes;
class SpriteBatch;
class TextureArt;

struct ScenePassContext {
  const DrawList& list;
  MeshInstances& instances;
  MeshShader& shader;
  const PrimitiveMeshes& meshes;
  const TextureArt& art;
  SpriteBatch& batch;
  const Mat4& viewProjection;
  GLuint spriteVertexArray;  // what the sprite batch draws through, bound again after the meshes
};

}  // namespace gl
