#include "viewer/primitive_meshes.h"

#include <cmath>
#include <vector>

#include "platform/math.h"
#include "viewer/shader_program.h"

namespace gl {

namespace {

constexpr float kPi = 3.14159265f;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};
using Vertices = std::vector<MeshVertex>;

void AddQuad(Vertices& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  for (Vec3 p : {a, b, c, a, c, d}) out.push_back({p, n});
}

Vertices Cube() {
  Vertices v;
  const float h = 0.5f;
  AddQuad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  AddQuad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return v;
}

// A sphere of radius 0.5 whose upper half is lifted and lower half lowered by `stretch`
// (0 for the sphere, 0.5 for the capsule).
Vertices RoundBody(float stretch) {
  Vertices v;
  constexpr int kRings = 16, kSegments = 24;
  auto at = [&](int ring, int seg, bool upper) {
    const float lat = -kPi / 2 + kPi * static_cast<float>(ring) / kRings;
    const float lon = 2 * kPi * static_cast<float>(seg) / kSegments;
    const Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    Vec3 p = n * 0.5f;
    p.y += upper ? stretch : -stretch;
    return MeshVertex{p, n};
  };
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const bool upper = r * 2 >= kRings;
      const MeshVertex a = at(r, s, upper), b = at(r, s + 1, upper), c = at(r + 1, s + 1, upper), d = at(r + 1, s, upper);
      for (const MeshVertex& m : {a, b, c, a, c, d}) v.push_back(m);
    }
  // The capsule's straight middle.
  if (stretch > 0) {
    for (int s = 0; s < kSegments; ++s) {
      const float l0 = 2 * kPi * static_cast<float>(s) / kSegments, l1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      const Vec3 n0{std::cos(l0), 0, std::sin(l0)}, n1{std::cos(l1), 0, std::sin(l1)};
      const Vec3 lo0 = n0 * 0.5f - Vec3{0, stretch, 0}, lo1 = n1 * 0.5f - Vec3{0, stretch, 0};
      const Vec3 hi0 = n0 * 0.5f + Vec3{0, stretch, 0}, hi1 = n1 * 0.5f + Vec3{0, stretch, 0};
      for (const MeshVertex& m : {MeshVertex{lo0, n0}, MeshVertex{lo1, n1}, MeshVertex{hi1, n1}, MeshVertex{lo0, n0},
                                  MeshVertex{hi1, n1}, MeshVertex{hi0, n0}})
        v.push_back(m);
    }
  }
  return v;
}

Vertices Cylinder() {
  Vertices v;
  constexpr int kSegments = 24;
  for (int s = 0; s < kSegments; ++s) {
    const float l0 = 2 * kPi * static_cast<float>(s) / kSegments, l1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
    const Vec3 n0{std::cos(l0), 0, std::sin(l0)}, n1{std::cos(l1), 0, std::sin(l1)};
    const Vec3 r0 = n0 * 0.5f, r1 = n1 * 0.5f;
    for (const MeshVertex& m :
         {MeshVertex{r0 - kUp, n0}, MeshVertex{r1 - kUp, n1}, MeshVertex{r1 + kUp, n1}, MeshVertex{r0 - kUp, n0},
          MeshVertex{r1 + kUp, n1}, MeshVertex{r0 + kUp, n0}})
      v.push_back(m);
    for (const MeshVertex& m : {MeshVertex{kUp, kUp}, MeshVertex{r1 + kUp, kUp}, MeshVertex{r0 + kUp, kUp}})
      v.push_back(m);
    for (const MeshVertex& m : {MeshVertex{-kUp, -kUp}, MeshVertex{r0 - kUp, -kUp}, MeshVertex{r1 - kUp, -kUp}})
      v.push_back(m);
  }
  return v;
}

Vertices Plane() {
  Vertices v;
  AddQuad(v, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
  return v;
}

Vertices Quad() {
  Vertices v;
  AddQuad(v, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
  return v;
}

}  // namespace

PrimitiveMeshes::~PrimitiveMeshes() {
  for (Mesh& m : meshes_)
    if (m.buffer) glDeleteBuffers(1, &m.buffer);
}

void PrimitiveMeshes::Build() {
  auto upload = [this](PrimitiveShape shape, const Vertices& vertices) {
    Mesh& m = meshes_[static_cast<std::size_t>(shape)];
    glGenBuffers(1, &m.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    m.vertexCount = static_cast<GLsizei>(vertices.size());
  };
  upload(PrimitiveShape::Cube, Cube());
  upload(PrimitiveShape::Sphere, RoundBody(0));
  upload(PrimitiveShape::Capsule, RoundBody(0.5f));
  upload(PrimitiveShape::Cylinder, Cylinder());
  upload(PrimitiveShape::Plane, Plane());
  upload(PrimitiveShape::Quad, Quad());
}

const PrimitiveMeshes::Mesh& PrimitiveMeshes::Of(PrimitiveShape shape) const {
  const auto index = static_cast<std::size_t>(shape);
  return meshes_[index < kShapes ? index : 0];
}

void PrimitiveMeshes::Bind(const Mesh& mesh) const {
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(ShaderProgram::kPosition);
  glEnableVertexAttribArray(ShaderProgram::kSecond);
  glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(ShaderProgram::kSecond, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(sizeof(Vec3)));
}

}  // namespace gl
