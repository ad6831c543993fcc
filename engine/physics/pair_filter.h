#pragma once
// Decides which Bullet objects may pair at all: by broadphase group, and never two colliders of
// one scene object or of one body.
#include <btBulletCollisionCommon.h>

namespace gl {

class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace gl
