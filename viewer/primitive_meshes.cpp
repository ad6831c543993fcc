/*
 * Generates the triangles of the primitive shapes on the CPU and uploads them into static GL
 * buffers, several copies to a mesh. The generators fill a Geometry with vertices and 16-bit
 * indices, Shape picks a generator and its fineness by level of detail, and Build sends every
 * combination through its upload step into the table that Of reads. Build needs a current GL
 * context and runs before the meshes are drawn: until then Of returns entries whose handles and
 * counts are zero. The winding and the index width are shared rules, which a new generator has to
 * keep too.
 */
#include "viewer/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "viewer/shader_program.h"

namespace gl {

namespace {

constexpr float kPi = 3.14159265f;

// Adds building helpers but no data to Triangles, so returning a Geometry where Triangles is
// expected loses nothing.
struct Geometry : PrimitiveMeshes::Triangles {

  // Returns the new vertex's index for use in Triangle. Indices are 16-bit, so a shape may hold at
  // most 65536 vertices; the largest built here, the full capsule, has 12 rows of 17, which is
  // 204.
  std::uint16_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
    return static_cast<std::uint16_t>(vertices.size() - 1);
  }
  // The order of the corners decides which side is the front: counter-clockwise seen from outside,
  // or back-face culling would remove the wrong side.
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices.insert(indices.end(), {a, b, c});
  }
  // Four corners counter-clockwise seen from the front.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // The other three corners follow directly, so the first index is enough: the face splits along
    // a-c into i, i+1, i+2 and i, i+2, i+3. Vertices are not shared between faces, which keeps
    // each face's normal flat.
    const std::uint16_t i = Add(a, n, {0, 0});
    Add(b, n, {1, 0});
    Add(c, n, {1, 1});
    Add(d, n, {0, 1});
    Triangle(i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 2));
    Triangle(i, static_cast<std::uint16_t>(i + 2), static_cast<std::uint16_t>(i + 3));
  }
};

// Six faces of four vertices, 24 in all with 36 indices: a corner appears three times because it
// needs a different normal on each face.
Geometry Cube() {
  Geometry g;
  const float h = 0.5f;
  g.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  g.Quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  g.Quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  g.Quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  g.Quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  g.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return g;
}

// A sphere of radius 0.5 whose upper half is lifted and lower half lowered by `stretch`
// (0 for the sphere, 0.5 for the capsule, whose straight middle joins the two halves), in
// `kRings` rings of `kSegments` around.
Geometry RoundBody(float stretch, int kRings, int kSegments) {
  Geometry g;
  // The full height, 1 for the sphere and 2 for the capsule; it scales the texture's v to run from
  // 0 at the bottom to 1 at the top.
  const float height = 1 + 2 * stretch;
  // Adds one circle of vertices and returns the index of its first. Latitude runs from -90 degrees
  // at r = 0 to 90 at r = kRings; `lift` moves the positions but not the normals, so the halves
  // keep a sphere's shading.
  auto ring = [&](int r, float lift) {
    const float lat = -kPi / 2 + kPi * static_cast<float>(r) / kRings;
    const auto first = static_cast<std::uint16_t>(g.vertices.size());
    // One vertex more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= kSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
      const Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      const Vec3 p = n * 0.5f + Vec3{0, lift, 0};
      g.Add(p, n, {static_cast<float>(s) / kSegments, (p.y + height / 2) / height});
    }
    return first;
  };
  std::vector<std::uint16_t> rows;
  // The ring count has to be even for a ring to fall on the equator, as 10, 6 and 4 do. With 10
  // rings the sphere gets 11 rows and the capsule 12.
  for (int r = 0; r <= kRings; ++r) {
    const bool upper = r * 2 >= kRings;
    // The equator is there twice for the capsule: the bottom of the top half and the top
    // of the bottom half, joined by the straight middle.
    if (stretch > 0 && r * 2 == kRings) rows.push_back(ring(r, -stretch));
    rows.push_back(ring(r, upper ? stretch : -stretch));
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      // Longitude grows leftwards seen from outside, which is why b + 1 comes before a + 1 in the
      // winding. At the poles a row shrinks to a point, so one triangle of each pair there has
      // practically no area.
      const auto a = static_cast<std::uint16_t>(rows[r] + s), b = static_cast<std::uint16_t>(rows[r + 1] + s);
      g.Triangle(a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
      g.Triangle(a, b, static_cast<std::uint16_t>(b + 1));
    }
  return g;
}

Geometry Cylinder(int kSegments) {
  Geometry g;
  const auto side = static_cast<std::uint16_t>(g.vertices.size());
  for (int s = 0; s <= kSegments; ++s) {
    const float l = 2 * kPi * static_cast<float>(s) / kSegments;
    const Vec3 n{std::cos(l), 0, std::sin(l)};
    const float u = static_cast<float>(s) / kSegments;
    // Lower and upper rim vertices alternate, so segment s starts at side + 2 * s and its upper
    // partner is one further on.
    g.Add(n * 0.5f - kUp, n, {u, 0});
    g.Add(n * 0.5f + kUp, n, {u, 1});
  }
  for (int s = 0; s < kSegments; ++s) {
    const auto lo = static_cast<std::uint16_t>(side + 2 * s);
    g.Triangle(lo, static_cast<std::uint16_t>(lo + 3), static_cast<std::uint16_t>(lo + 2));
    g.Triangle(lo, static_cast<std::uint16_t>(lo + 1), static_cast<std::uint16_t>(lo + 3));
  }
  // The caps have rim vertices of their own, since their normals point along the axis and the
  // side's point outwards.
  for (const float y : {1.0f, -1.0f}) {
    const Vec3 n{0, y, 0};
    // The normal serves as the position as well, because the caps lie at y = 1 and y = -1.
    const std::uint16_t centre = g.Add(n, n, {0.5f, 0.5f});
    for (int s = 0; s <= kSegments; ++s) {
      const float l = 2 * kPi * static_cast<float>(s) / kSegments;
      g.Add(Vec3{std::cos(l) * 0.5f, y, std::sin(l) * 0.5f}, n, {0.5f + std::cos(l) * 0.5f, 0.5f + std::sin(l) * 0.5f});
    }
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<std::uint16_t>(centre + 1 + s), b = static_cast<std::uint16_t>(a + 1);
      // Growing angles run clockwise seen from above and counter-clockwise from below, so the top
      // cap swaps its two rim corners to face outwards.
      if (y > 0)
        g.Triangle(centre, b, a);
      else
        g.Triangle(centre, a, b);
    }
  }
  return g;
}

// A unit cube whose edges and corners round off with radius `r`: each face is a grid whose
// outer rows bend over the edge in `bends` steps, with the normals of the rounding, so the
// faces meet smoothly at 45 degrees (with no bends, a plain box shaded as if rounded).
Geometry RoundedCube(float r, int bends) {
  Geometry g;
  // Half the width of the flat part: 0.28 for a radius of 0.22. The radius must be above 0, or q
  // and core below would coincide and leave no direction for the normal.
  const float inner = 0.5f - r;
  std::vector<float> at;  // grid lines along a face, from -0.5 to 0.5
  if (bends == 0) {
    // No bends: a box's corners with the rounding's corner normals, shading it smooth.
    at = {-0.5f, 0.5f};
  } else {
    // The tangent spaces the lines so that the normals turn by equal angles, up to 45 degrees at
    // the edge. One bend with radius 0.22 gives -0.5, -0.28, 0.28 and 0.5.
    for (int i = bends; i >= 0; --i) at.push_back(-(inner + r * std::tan(kPi / 4 * static_cast<float>(i) / bends)));
    for (int i = 0; i <= bends; ++i) at.push_back(inner + r * std::tan(kPi / 4 * static_cast<float>(i) / bends));
  }
  const auto n = static_cast<int>(at.size());
  // Each face: its normal axis, and two axes across it that make a right-handed frame.
  const Vec3 axes[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : axes) {
    const auto first = static_cast<std::uint16_t>(g.vertices.size());
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const Vec3 q = f[0] * 0.5f + f[1] * at[static_cast<std::size_t>(i)] + f[2] * at[static_cast<std::size_t>(j)];
        // The nearest point of the inner box; the direction from it to q is the rounding's normal.
        // At a corner q is 0.5 on each axis and core 0.28, so the normal is about 0.577 on each
        // and the vertex is pulled in to about 0.407.
        const Vec3 core = glm::clamp(q, Vec3(-inner), Vec3(inner));
        const Vec3 normal = glm::normalize(q - core);
        g.Add(bends == 0 ? q : core + normal * r, normal, {at[static_cast<std::size_t>(i)] + 0.5f, at[static_cast<std::size_t>(j)] + 0.5f});
      }
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        // Vertices lie row by row, n to a row. The right-handed frame of each face makes a, b, c
        // counter-clockwise from outside.
        const auto a = static_cast<std::uint16_t>(first + j * n + i);
        const auto b = static_cast<std::uint16_t>(a + 1), c = static_cast<std::uint16_t>(a + n + 1),
                   d = static_cast<std::uint16_t>(a + n);
        g.Triangle(a, b, c);
        g.Triangle(a, c, d);
      }
  }
  return g;
}

// A capsule 2 tall whose bottom half-sphere has radius 0.5 and top one `top`, joined by a
// straight cone; the normals lean with the cone's slope.
Geometry Taper(float top, int rings, int segments) {
  Geometry g;
  const float bottom = 0.5f, lowY = -1 + bottom, highY = 1 - top;
  // For a top of 0.3 the centres are 1.2 apart and the radii differ by 0.2, so this is asin(1/6),
  // about 9.6 degrees. Both caps end at this latitude, which gives the cone the same normal at its
  // two ends.
  const float slope = std::asin((bottom - top) / (highY - lowY));  // where the cone touches both caps
  std::vector<std::uint16_t> rows;
  auto ring = [&](float lat, float radius, float centreY) {
    const auto first = static_cast<std::uint16_t>(g.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / segments;
      const Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      const Vec3 p = n * radius + Vec3{0, centreY, 0};
      g.Add(p, n, {static_cast<float>(s) / segments, (p.y + 1) / 2});
    }
    rows.push_back(first);
  };
  // `rings` is shared between the two caps and must be at least 2, since `half` is a divisor. With
  // 8, each cap has 5 rows.
  const int half = rings / 2;
  // The bottom cap up to where the cone leaves it, then the top cap from there.
  for (int r = 0; r <= half; ++r) ring(-kPi / 2 + (kPi / 2 + slope) * static_cast<float>(r) / half, bottom, lowY);
  for (int r = 0; r <= half; ++r) ring(slope + (kPi / 2 - slope) * static_cast<float>(r) / half, top, highY);
  // The strip between the bottom cap's last row and the top cap's first is the cone itself, so it
  // needs no code of its own.
  for (std::size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint16_t>(rows[r] + s), b = static_cast<std::uint16_t>(rows[r + 1] + s);
      g.Triangle(a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
      g.Triangle(a, b, static_cast<std::uint16_t>(b + 1));
    }
  return g;
}

Geometry Plane() {
  Geometry g;
  g.Quad({-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
  return g;
}

// Seen from the front, at -z, the +x side is on the left, so the corners start there and u grows
// towards -x.
Geometry Quad() {
  Geometry g;
  g.Quad({0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
  return g;
}

}  // namespace

// The irrational radii are rounded up, so the sphere does not cut off a corner: half the cube's
// diagonal is 0.86603, given as 0.8661.
float PrimitiveMeshes::BoundingRadius(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Cube: return 0.8661f;      // half the cube's diagonal
    case PrimitiveShape::Sphere: return 0.5f;
    case PrimitiveShape::Capsule: return 1.0f;
    case PrimitiveShape::Cylinder: return 1.1181f;  // from the middle to a rim
    case PrimitiveShape::Plane: return 7.0711f;
    case PrimitiveShape::Quad: return 0.7072f;
    // The full level's corners are pulled in, but the coarser levels are plain boxes that reach as
    // far as the cube.
    case PrimitiveShape::RoundedCube: return 0.8661f;
    case PrimitiveShape::Taper: return 1.0f;
  }
  // A value outside the enum gets the largest radius of the table, erring towards too big.
  return 7.0711f;
}

// Needs the GL context still current if Build has run; an object that was never built makes no GL
// call here.
PrimitiveMeshes::~PrimitiveMeshes() {
  for (auto& levels : meshes_)
    for (Mesh& m : levels) {
      if (m.vertexArray) glDeleteVertexArrays(1, &m.vertexArray);
      if (m.vertices) glDeleteBuffers(1, &m.vertices);
      if (m.copies) glDeleteBuffers(1, &m.copies);
      if (m.indices) glDeleteBuffers(1, &m.indices);
    }
}

PrimitiveMeshes::Triangles PrimitiveMeshes::Shape(PrimitiveShape shape, Detail detail) {
  // Neither flag set means Coarse, the last choice in the expressions below.
  const bool full = detail == Detail::Full, far = detail == Detail::Far;
  switch (shape) {
    case PrimitiveShape::Cube: return Cube();
    case PrimitiveShape::Sphere: return full ? RoundBody(0, 10, 16) : far ? RoundBody(0, 4, 8) : RoundBody(0, 6, 10);
    case PrimitiveShape::Capsule:
      return full ? RoundBody(0.5f, 10, 16) : far ? RoundBody(0.5f, 4, 8) : RoundBody(0.5f, 6, 10);
    case PrimitiveShape::Cylinder: return Cylinder(full ? 16 : far ? 8 : 10);
    case PrimitiveShape::Plane: return Plane();
    case PrimitiveShape::Quad: return Quad();
    // One bend per edge already shades round; the coarser levels keep the rounding's
    // normals on a plain box's faces.
    case PrimitiveShape::RoundedCube: return full ? RoundedCube(0.22f, 1) : RoundedCube(0.22f, 0);
    case PrimitiveShape::Taper: return full ? Taper(0.3f, 8, 12) : far ? Taper(0.3f, 4, 6) : Taper(0.3f, 4, 8);
  }
  return Cube();
}

void PrimitiveMeshes::Build(std::uint32_t repeats) {
  // Zero becomes one copy, and more than kRepeats is cut to kRepeats.
  repeats = std::clamp<std::uint32_t>(repeats, 1, kRepeats);
  auto upload = [this, repeats](PrimitiveShape shape, Detail detail, const Triangles& g) {
    Mesh& m = meshes_[static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
    const auto count = static_cast<std::uint32_t>(g.vertices.size());
    // Every copy's indices must fit the 16-bit index type.
    m.repeats = std::max<std::uint32_t>(1, std::min<std::uint32_t>(repeats, 65536 / std::max<std::uint32_t>(count, 1)));
    std::vector<Vertex> vertices;
    std::vector<float> copies;
    std::vector<std::uint16_t> indices;
    vertices.reserve(count * m.repeats);
    copies.reserve(count * m.repeats);
    indices.reserve(g.indices.size() * m.repeats);
    for (std::uint32_t copy = 0; copy < m.repeats; ++copy) {
      vertices.insert(vertices.end(), g.vertices.begin(), g.vertices.end());
      copies.insert(copies.end(), count, static_cast<float>(copy));
      // Moves the indices on to this copy's own vertices: in the cube, index 5 of copy 2 becomes 5
      // + 2 * 24 = 53.
      for (const std::uint16_t i : g.indices) indices.push_back(static_cast<std::uint16_t>(i + copy * count));
    }
    glGenVertexArrays(1, &m.vertexArray);
    // Bound before the buffers, because the vertex array records the attribute setup and the index
    // buffer binding that follow.
    glBindVertexArray(m.vertexArray);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kSecond);
    glEnableVertexAttribArray(ShaderProgram::kUv);
    glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(ShaderProgram::kSecond, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glVertexAttribPointer(ShaderProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &m.copies);
    // An attribute pointer takes the buffer bound at the time of its call, so this binding must
    // come after the three pointers into m.vertices and before the one for kCopy.
    glBindBuffer(GL_ARRAY_BUFFER, m.copies);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies.size() * sizeof(float)), copies.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(ShaderProgram::kCopy);
    glVertexAttribPointer(ShaderProgram::kCopy, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Drawing the first n copies takes n * indexCount indices: 108 for three cubes of 36.
    m.indexCount = static_cast<GLsizei>(g.indices.size());
  };
  // Relies on the shape values running from 0 to kShapes - 1 without gaps; a new shape needs
  // kShapes raised with it.
  for (std::size_t shape = 0; shape < kShapes; ++shape)
    for (const Detail d : {Detail::Full, Detail::Coarse, Detail::Far}) {
      const auto s = static_cast<PrimitiveShape>(shape);
      upload(s, d, Shape(s, d));
    }
  // Unbinds the last vertex array, so that a later index buffer binding does not change it.
  glBindVertexArray(0);
}

const PrimitiveMeshes::Mesh& PrimitiveMeshes::Of(PrimitiveShape shape, Detail detail) const {
  const auto index = static_cast<std::size_t>(shape);
  // A shape outside the table falls back to the first entry; `detail` must be one of the three
  // levels. The reference stays valid as long as this object lives.
  return meshes_[index < kShapes ? index : 0][static_cast<std::size_t>(detail)];
}

}  // namespace gl
