#pragma once
// A slow-motion volume without gates: the hero running into it slows time and doubles the
// steering sensitivity, as the weapon-gate group's own volume does.
#include "platform/component.h"

namespace gl {

class SlowSigner final : public Component {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
