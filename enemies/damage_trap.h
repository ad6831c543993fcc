#pragma once
// A spiked block: it ends an unarmed run and costs three power, unless the hero has reached
// fever in this run, which smashes it.
#include "platform/component.h"

namespace gl {

class DamageTrap final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
