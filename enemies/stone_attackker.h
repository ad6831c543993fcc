#pragma once
// The falling stone of a stone trap: three power off a hero it lands on outside fever
// mode; on the floor it breaks its trap.
#include "platform/component.h"

namespace gl {

class StoneAttackker final : public Component {
 public:
  bool armChecker = false;  // floor contacts are ignored

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
