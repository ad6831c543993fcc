#pragma once
// Marks the start prompt for the start sequence.
#include "platform/component.h"

namespace gl {

class StarterSetup final : public Component {
 public:
  void Start() override;
};

}  // namespace gl
