#pragma once
// Where a collider's volume is in the world: its centre (the collider's centre through its
// transform, scale included) and its turn. Its size is the ColliderGeometry's.
#include "platform/collider.h"
#include "platform/math.h"

namespace gl {

struct ColliderPlacement {
  Vec3 origin{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  static ColliderPlacement Of(const Collider& collider);
};

}  // namespace gl
