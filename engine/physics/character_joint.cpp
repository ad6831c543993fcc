/*
 * Ties a joint component's life to the current physics world, and does nothing to it when there is
 * none.
 */
#include "platform/character_joint.h"

#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"

namespace gl {

bool CharacterJoint::isConnected() const {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  return physics && physics->JointConnected(*this);
}

// This only marks the joint as wanted: a later FixedStep builds it once its bodies are registered,
// and isConnected() is false until then.
void CharacterJoint::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->RemoveJoint(*this);
}

void CharacterJoint::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ReleaseJoint(*this);
}

// BuildJoint reads these values when it makes the constraint, so a later change shows only once
// the joint is rebuilt.
void CharacterJoint::Fields(FieldVisitor& v) {
  Field(v, "connectedBody", connectedBody);
  Field(v, "anchor", anchor);
  Field(v, "axis", axis);
  Field(v, "swingAxis", swingAxis);
  Field(v, "lowTwistLimit", lowTwistLimit);
  Field(v, "highTwistLimit", highTwistLimit);
  Field(v, "swing1Limit", swing1Limit);
  Field(v, "swing2Limit", swing2Limit);
}

}  // namespace gl
