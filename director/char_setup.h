#pragma once
// Marks the hero root: handed to the director and to the steering at scene start.
#include "platform/component.h"

namespace gl {

class CharSetup final : public Component {
 public:
  void Start() override;
};

}  // namespace gl
