#pragma once
// The size of a collider's volume in world units: its fields scaled by its transform's world
// scale. Both the Bullet shapes and the nearest-point queries are built from it, so they
// always agree.
#include "platform/collider.h"
#include "platform/math.h"

namespace gl {

struct ColliderGeometry {
  ColliderShape kind = ColliderShape::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                  // sphere and capsule
  float halfSegment = 0;                // capsule: half the length of its straight part
  int axis = 1;                         // capsule: 0 = x, 1 = y, 2 = z

  // Sizes below this are raised to it, so that no shape collapses.
  static constexpr float kSmallest = 1e-4f;

  static ColliderGeometry Of(const Collider& collider, Vec3 worldScale);

  float volume() const;
  // Half of the thinnest dimension: a move longer than this may step over a thin volume.
  float halfThickness() const;
  // The point of the volume nearest to `p`, both in the volume's own frame (centre at the
  // origin, unscaled axes); `inside` tells whether `p` lies within it.
  Vec3 ClosestLocal(Vec3 p, bool& inside) const;
};

}  // namespace gl
