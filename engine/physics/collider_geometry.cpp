/*
 * Turns a collider's fields and world scale into plain sizes, and answers volume, thickness and
 * nearest-point questions from them. Of() makes the sizes positive, which the other methods count
 * on. They work in the volume's own frame, so callers place the result in the world themselves.
 */
#include "engine/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/box_collider.h"
#include "platform/capsule_collider.h"
#include "platform/sphere_collider.h"

namespace gl {

namespace {
// Mirrored (negative) sizes count by their magnitude, and zero becomes kSmallest.
float Size(float v) { return std::max(std::fabs(v), ColliderGeometry::kSmallest); }
}  // namespace

ColliderGeometry ColliderGeometry::Of(const Collider& collider, Vec3 worldScale) {
  const Vec3 s{std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)};
  ColliderGeometry g;
  g.kind = collider.shape();
  switch (g.kind) {
    case ColliderShape::Box: {
      const Vec3 size = static_cast<const BoxCollider&>(collider).size();
      g.halfExtents = {Size(size.x * s.x * 0.5f), Size(size.y * s.y * 0.5f), Size(size.z * s.z * 0.5f)};
      break;
    }
    case ColliderShape::Sphere:
      // A sphere stays round: the largest axis of the scale sizes it.
      g.radius = Size(static_cast<const SphereCollider&>(collider).radius() * std::max({s.x, s.y, s.z}));
      break;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      g.axis = std::clamp(capsule.direction(), 0, 2);
      // The larger scale of the two axes across the capsule keeps its section round.
      const float across = std::max(s[(g.axis + 1) % 3], s[(g.axis + 2) % 3]);
      g.radius = Size(capsule.radius() * across);
      // The height includes both round ends, so it is held to at least two radii and halfSegment
      // does not go negative. Radius 0.5 and height 2 along y, scaled by (1, 3, 2), give radius 1,
      // length 6 and halfSegment 2.
      const float length = std::max(capsule.height() * s[g.axis], 2.0f * g.radius);
      g.halfSegment = length * 0.5f - g.radius;
      break;
    }
  }
  return g;
}

float ColliderGeometry::volume() const {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (kind) {
    case ColliderShape::Box: return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case ColliderShape::Sphere: return 4.0f / 3.0f * pi * radius * radius * radius;
    case ColliderShape::Capsule:
      // A cylinder for the straight part, plus two half-spheres that make one whole sphere.
      return pi * radius * radius * (2.0f * halfSegment) + 4.0f / 3.0f * pi * radius * radius * radius;
  }
  return 0;
}

float ColliderGeometry::halfThickness() const {
  if (kind == ColliderShape::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  return radius;
}

Vec3 ColliderGeometry::ClosestLocal(Vec3 p, bool& inside) const {
  switch (kind) {
    case ColliderShape::Box: {
      const Vec3 q = glm::clamp(p, -halfExtents, halfExtents);
      // Clamping leaves an inside point exactly as it was, so equality is a sound test; a point on
      // a face counts as inside.
      inside = q == p;
      return q;
    }
    case ColliderShape::Sphere: {
      const float d = glm::length(p);
      inside = d <= radius;
      // The division is reached only when d exceeds the radius, so d is not zero there.
      return inside ? p : p * (radius / d);
    }
    case ColliderShape::Capsule: {
      Vec3 spine{0, 0, 0};
      // The nearest point of the middle segment turns the rest into the sphere case. With radius 1
      // and halfSegment 2 along y, (3, 2, 4) has spine point (0, 2, 0) and d = 5, giving (0.6, 2,
      // 0.8).
      spine[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
      const Vec3 out = p - spine;
      const float d = glm::length(out);
      inside = d <= radius;
      return inside ? p : spine + out * (radius / d);
    }
  }
  inside = false;
  return p;
}

}  // namespace gl
