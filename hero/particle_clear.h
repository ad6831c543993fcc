#pragma once
// Switches a short-lived effect off a second after it starts.
#include "platform/component.h"

namespace gl {

class ParticleClear final : public Component {
 public:
  void Start() override;
  void AutoClear();
  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
