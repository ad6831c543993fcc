#pragma once
// How the physics world sorts its Bullet objects. Broadphase groups: two objects meet only when
// each one's group is in the other's mask.
#include <btBulletCollisionCommon.h>

namespace gl {

inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
// Static and kinematic solids only matter to what moves by itself or reports: nothing is to be
// done between two of them.
inline constexpr int kStillMask = kDynamicGroup | kTriggerGroup;
// Marks the Bullet objects of triggers (in their user index 3).
inline constexpr int kTriggerBit = 1;

// The user fields of every Bullet object the physics world makes: the user pointer is the
// scene object, user index the collider slot (-1 for a body), user index 2 the body slot the
// object belongs to (-1 for none), user index 3 kTriggerBit for a trigger.

}  // namespace gl
