#pragma once
// A boss-contact volume: a haptic pulse, and its first child goes away.
#include "platform/component.h"

namespace gl {

class DownController final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
