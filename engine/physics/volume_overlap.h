#pragma once
// Whether two convex collider volumes overlap, as a yes or a no (touching is not overlapping):
// exact tests for the pairs of boxes, spheres and capsules a stage is made of, GJK for the
// rest. This is all a trigger needs; no contact point or depth is worked out.
//
// Surfaces that meet within kTouching touch: a volume standing on the floor (its bottom and
// the floor's top both at y = 0) would otherwise flicker in and out of the floor with the
// rounding of every step's pose.
#include <btBulletCollisionCommon.h>

namespace gl {

inline constexpr btScalar kTouching = btScalar(1e-4);

bool VolumesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);

}  // namespace gl
