#pragma once
// Bullet's collision dispatcher, but a pair with a trigger in it is only ever a yes or a no: it
// goes to the physics world's own measure instead of Bullet's contact algorithms (no manifold,
// no penetration depth). A pair of two resting objects is not measured at all; the physics
// world carries its overlap over.
#include <btBulletCollisionCommon.h>

namespace gl {

class PhysicsWorld;

class TriggerDispatcher final : public btCollisionDispatcher {
 public:
  TriggerDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& physics);

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  PhysicsWorld& physics_;
};

}  // namespace gl
