// The primitive shapes as the renderer culls and draws them: every triangle of a closed
// shape winds counter-clockwise seen from outside (back faces are culled, so a wrong one
// is a hole), every vertex lies inside the shape's bounding radius (the frustum test uses
// it), and each coarser level keeps the shape while taking triangles away.
#include <gtest/gtest.h>

#include "platform/math.h"
#include "viewer/primitive_meshes.h"

namespace gl {
namespace {

Vec3 P(const PrimitiveMeshes::Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 N(const PrimitiveMeshes::Vertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST(PrimitiveMeshes, ClosedShapesFaceOutwardAndStayInsideTheirBounds) {
  using D = PrimitiveMeshes::Detail;
  for (int i = 0; i < static_cast<int>(PrimitiveMeshes::kShapes); ++i) {
    const auto shape = static_cast<PrimitiveShape>(i);
    for (D detail : {D::Full, D::Coarse, D::Far}) {
      const auto t = PrimitiveMeshes::Shape(shape, detail);
      ASSERT_EQ(t.indices.size() % 3, 0u);
      for (const auto& v : t.vertices)
        EXPECT_LE(glm::length(P(v)), PrimitiveMeshes::BoundingRadius(shape) + 1e-4f) << "shape " << i;
      int inward = 0;
      for (std::size_t k = 0; k < t.indices.size(); k += 3) {
        const auto& a = t.vertices[t.indices[k]];
        const auto& b = t.vertices[t.indices[k + 1]];
        const auto& c = t.vertices[t.indices[k + 2]];
        const Vec3 face = glm::cross(P(b) - P(a), P(c) - P(a));
        if (glm::length(face) < 1e-7f) continue;  // a sliver at a pole
        if (glm::dot(face, N(a) + N(b) + N(c)) <= 0) ++inward;
      }
      EXPECT_EQ(inward, 0) << "shape " << i << " at level " << static_cast<int>(detail);
    }
    const auto full = PrimitiveMeshes::Shape(shape, D::Full), coarse = PrimitiveMeshes::Shape(shape, D::Coarse),
               far = PrimitiveMeshes::Shape(shape, D::Far);
    EXPECT_LE(coarse.indices.size(), full.indices.size()) << "shape " << i;
    EXPECT_LE(far.indices.size(), coarse.indices.size()) << "shape " << i;
  }
  for (const PrimitiveShape round : {PrimitiveShape::Sphere, PrimitiveShape::Capsule}) {
    EXPECT_LT(PrimitiveMeshes::Shape(round, D::Coarse).indices.size() * 2,
              PrimitiveMeshes::Shape(round, D::Full).indices.size());
    EXPECT_LT(PrimitiveMeshes::Shape(round, D::Far).indices.size() * 3,
              PrimitiveMeshes::Shape(round, D::Full).indices.size() * 2);
  }
}

}  // namespace
}  // namespace gl
