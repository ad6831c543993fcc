#pragma once
// A ball-and-socket joint with limits, as between the bones of a ragdoll: it ties the body on
// this object to `connectedBody` (to the world when empty) at `anchor`. `axis` is the twist
// axis and `swingAxis` the first swing axis, both in this object's local space; the limits
// are in degrees. The fields are read when the joint is built, on the first physics step
// after it is enabled, so a joint added by code can be set up in the same frame; re-enable
// it to apply changed fields. The two bodies do not collide with each other.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

class Rigidbody;

class CharacterJoint final : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0, 0, 0};
  Vec3 axis{1, 0, 0};
  Vec3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;

  // True while the joint holds its bodies together.
  bool isConnected() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

  // Engine side: the joint's slot in the physics world, -1 when it has none.
  int physicsSlot = -1;
};

}  // namespace gl
