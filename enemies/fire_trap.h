#pragma once
// A patch of fire: while the hero stands in it, one power burns away every half second,
// the first on entry. The level follows at the next status refresh elsewhere.
#include "platform/component.h"

namespace gl {

class PlayerController;

class FireTrap final : public Component {
 public:
  // Taken at scene start.
  static PlayerController* player;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine DamageManager();
};

}  // namespace gl
