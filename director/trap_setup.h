#pragma once
// Marks the group of the stage's traps, which fever mode hides, for the director.
#include "platform/component.h"

namespace gl {

class TrapSetup final : public Component {
 public:
  void Start() override;
};

}  // namespace gl
