/*
 * Sweeps its object along x as a sine of unscaled time around the local position stored in Awake.
 */
#include "hud/swipe_hint.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "platform/transform.h"

namespace gl {

float SwipeHint::OffsetAt(float age) const {
  constexpr float kTwoPi = 6.2831853f;
  // A 1.6-second period peaks at +170 at age 0.4; the 0.1 floor prevents division by zero.
  return reach * std::sin(kTwoPi * age / std::max(period, 0.1f));
}

void SwipeHint::Awake() { rest_ = transform().localPosition(); }

void SwipeHint::Update() {
  age_ += Time::unscaledDeltaTime();
  transform().SetLocalPosition(rest_ + Vec3{OffsetAt(age_), 0, 0});
}

void SwipeHint::Fields(FieldVisitor& v) {
  Field(v, "reach", reach);
  Field(v, "period", period);
}

}  // namespace gl
