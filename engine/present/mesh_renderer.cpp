/*
 * Describes both kinds of mesh renderer to a field visitor under the same two names.
 */
#include "platform/mesh_renderer.h"

#include "platform/game_object.h"

namespace gl {

void MeshRenderer::Fields(FieldVisitor& v) {
  Field(v, "shape", shape);
  Field(v, "sharedMaterial", sharedMaterial);
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
  Field(v, "shape", shape);
  Field(v, "sharedMaterial", sharedMaterial);
}

}  // namespace gl
