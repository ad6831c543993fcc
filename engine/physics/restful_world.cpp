/*
 * Damps the awake dynamic bodies and predicts their motion for the step; static, kinematic and
 * inactive bodies are passed over with their last prediction untouched.
 */
#include "engine/physics/restful_world.h"

namespace gl {

void RestfulWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

}  // namespace gl
