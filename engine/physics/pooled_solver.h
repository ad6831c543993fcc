#pragma once
// Bullet's impulse solver with its work tables sized up front, so that a step with more contacts
// or joints than any before it does not grow them on the heap.
#include <btBulletDynamicsCommon.h>

namespace gl {

class PooledSolver final : public btSequentialImpulseConstraintSolver {
 public:
  PooledSolver(int bodies, int contacts, int jointRows);
};

}  // namespace gl
