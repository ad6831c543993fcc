#pragma once
// Keeps its scene object (the holder of the app-wide services) alive across scene loads.
#include "platform/component.h"

namespace gl {

class DonDestroyObj final : public Component {
 public:
  void Awake() override;
};

}  // namespace gl
