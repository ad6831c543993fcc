#pragma once
// Marks its object as the container of the power-up items.
#include "platform/component.h"

namespace gl {

class SetItem final : public Component {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace gl
