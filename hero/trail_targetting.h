#pragma once
// A homing trail: every half second it sets off toward where its target stands then, until
// it is switched off.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class TrailTargetting final : public Component {
 public:
  Ref<Transform> target;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Follow();
};

}  // namespace gl
