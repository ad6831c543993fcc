#pragma once
// A speed trigger across the track: the run's speed, the steering range and the view's
// field of view change as the hero passes. It fires once.
#include "platform/component.h"

namespace gl {

class CameraZoommer final : public Component {
 public:
  float speed = 1;   // the new forward speed factor
  float zoom = 60;   // the new field of view
  float limit = 0;   // the new half-width of the steering range

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
