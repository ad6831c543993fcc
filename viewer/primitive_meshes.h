#pragma once
// Indexed vertex buffers for the primitive shapes that stand in for the game's models, in
// the usual engine sizes: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2
// tall with radius 0.5, a 10 x 10 plane facing up and a unit quad facing -z. Each vertex
// has a position, a normal and a texture coordinate; each shape has its own vertex array.
#include <array>

#include "platform/mesh_renderer.h"
#include "viewer/gl_headers.h"

namespace gl {

class PrimitiveMeshes {
 public:
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
  };
  struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  static constexpr std::size_t kShapes = 6;

  // The radius of a sphere about the shape's origin that holds all of it, before scaling.
  static float BoundingRadius(PrimitiveShape shape);

  PrimitiveMeshes() = default;
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  void Build();
  const Mesh& Of(PrimitiveShape shape) const;
  // Binds the shape's vertex array (positions, normals and texture coordinates).
  void Bind(PrimitiveShape shape) const;

 private:
  std::array<Mesh, kShapes> meshes_{};
};

}  // namespace gl
