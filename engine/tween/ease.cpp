/*
 * Turns a tween's progress into its eased progress: t is clamped and then run through the curve
 * that ease selects. The curves start at 0 and end at 1, up to float rounding.
 */
#include <cmath>

#include "platform/tween.h"

namespace gl {

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  constexpr float kHalfPi = 1.57079632679f;
  constexpr float kPi = 3.14159265359f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
    case Ease::OutBack: {
      // Overshoots by about 10 % before settling.
      constexpr float kBack = 1.70158f;
      // At t = 0.5, u is -0.5 and the result is about 1 - 0.338 + 0.425 = 1.088, already past the
      // end.
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
  }
  return t;
}

}  // namespace gl
