#pragma once
// The start screen's hand: it sweeps side to side about its place, showing the player the
// swipe that steers. Drawn only; it goes with the prompt when the run starts.
#include "platform/component.h"

namespace gl {

class SwipeHint final : public Component {
 public:
  float reach = 170;    // canvas pixels to either side
  float period = 1.6f;  // seconds for a sweep there and back

  // The offset from its place `age` seconds into the sweep.
  float OffsetAt(float age) const;

  void Awake() override;
  void Update() override;

  void Fields(FieldVisitor& v) override;

 private:
  Vec3 rest_{0, 0, 0};
  float age_ = 0;
};

}  // namespace gl
