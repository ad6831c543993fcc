#pragma once
// The last gate before the boss: a ranged hero's body stops colliding from here on.
#include "platform/component.h"

namespace gl {

class LastGate final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
