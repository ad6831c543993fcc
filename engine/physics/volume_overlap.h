#pragma once
// Whether two convex collider volumes overlap, as a yes or a no (touching is not overlapping):
// exact tests for the pairs of boxes, spheres and capsules a stage is made of, GJK for the
// rest. This is all a trigger needs; no contact point or depth is worked out.
#include <btBulletCollisionCommon.h>

namespace gl {

bool VolumesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);

}  // namespace gl
