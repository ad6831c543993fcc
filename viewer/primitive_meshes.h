#pragma once
// Vertex buffers for the primitive shapes that stand in for the game's models, in the
// usual engine sizes: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 tall
// with radius 0.5, a 10 x 10 plane facing up and a unit quad facing -z.
#include <array>

#include "platform/mesh_renderer.h"
#include "viewer/gl_headers.h"

namespace gl {

class PrimitiveMeshes {
 public:
  struct Mesh {
    GLuint buffer = 0;
    GLsizei vertexCount = 0;
  };

  PrimitiveMeshes() = default;
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  void Build();
  const Mesh& Of(PrimitiveShape shape) const;
  // Binds the mesh's buffer to the position and normal attributes.
  void Bind(const Mesh& mesh) const;

 private:
  static constexpr std::size_t kShapes = 6;
  std::array<Mesh, kShapes> meshes_{};
};

}  // namespace gl
