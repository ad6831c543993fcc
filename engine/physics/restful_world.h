#pragma once
// Bullet's dynamics world, but a body asleep costs nothing in the step's motion prediction: it
// does not move, and a body woken during the step gets its prediction when it is integrated.
// A stage full of knocked-down ragdolls lying still then steps at the cost of the few that move.
#include <btBulletDynamicsCommon.h>

namespace gl {

class RestfulWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace gl
