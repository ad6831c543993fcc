#pragma once
// The attack trigger of a stomping giant: when the hero's body comes within reach, the
// giant plays its attack, lays a damage field under itself and stomps with one or both hands.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class OgreAttack final : public Component {
 public:
  bool sign = false;          // orientation of the damage field
  bool newOgre = false;       // the damage field goes to child 0 instead of the giant
  bool doubleHands = false;   // the two-handed stomp ("Attack") instead of "Slash"
  Ref<Transform> leftHand;
  Ref<Transform> rightHand;

  void OnTriggerEnter(Collider& other) override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Stomp();
};

}  // namespace gl
