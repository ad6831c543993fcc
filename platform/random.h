#pragma once
// The seeded random source shared by the game; one seed gives one run.
#include <cstdint>

namespace gl {

struct Random {
  static void InitState(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform float in [0, 1].
  static float value();
};

}  // namespace gl
