#pragma once
// Lets go of the track's bricks it touches, so that they fall.
#include "platform/component.h"

namespace gl {

class BrickCrusher final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
