#pragma once
// Indexed vertex buffers for the primitive shapes that stand in for the game's models, in
// the usual engine sizes: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2
// tall with radius 0.5, a 10 x 10 plane facing up, a unit quad facing -z, a unit cube with
// rounded edges and a capsule 2 tall narrowing from radius 0.5 at the bottom to 0.3 at the top. Each vertex
// has a position, a normal and a texture coordinate; each shape has its own vertex array,
// at three levels of detail: round shapes small on screen are drawn with fewer triangles.
#include <array>
#include <cstdint>
#include <vector>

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
  struct Triangles {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
  };
  // A shape on the GPU, repeated: `repeats` copies of its triangles one after another, each
  // vertex carrying which copy it is, so that one plain draw of the first n copies draws n
  // objects (each copy reads its own instance data). Software rasterisers set up an
  // instanced draw once per instance; a draw of copies is set up once.
  struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint copies = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;  // of one copy
    std::uint32_t repeats = 0;
  };
  // The most copies a mesh holds: as many objects as one draw takes.
  static constexpr std::uint32_t kRepeats = 64;
  static constexpr std::size_t kShapes = 8;
  enum class Detail : std::uint8_t { Full, Coarse, Far };
  static constexpr std::size_t kDetails = 3;
  // Objects whose bounding radius is below this share of their distance look the same
  // coarse (under about 30 pixels across on a phone's screen).
  static constexpr float kCoarseBelow = 0.04f;
  // Objects that span fewer pixels than this across where they are drawn (a far figure's
  // limbs, a crowd at the back) keep their outline with the fewest triangles.
  static constexpr float kFarBelowPixels = 24.0f;

  // Whether the shape is closed (its triangles wind counter-clockwise seen from outside, so
  // back faces can be culled); the plane and the quad are seen from both sides.
  static bool Closed(PrimitiveShape shape) { return shape != PrimitiveShape::Plane && shape != PrimitiveShape::Quad; }
  // The radius of a sphere about the shape's origin that holds all of it, before scaling.
  static float BoundingRadius(PrimitiveShape shape);

  // The shape's triangles at a level of detail (flat-sided shapes are the same at both).
  static Triangles Shape(PrimitiveShape shape, Detail detail);

  PrimitiveMeshes() = default;
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  // Each shape with `repeats` copies (at most kRepeats).
  void Build(std::uint32_t repeats = kRepeats);
  const Mesh& Of(PrimitiveShape shape, Detail detail) const;

 private:
  std::array<std::array<Mesh, kDetails>, kShapes> meshes_{};
};

}  // namespace gl
