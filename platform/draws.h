#pragma once
// Our own random numbers, for the stage generator and the autopilot: splitmix64 from a fixed
// seed and a stream (the stage number), so that every run draws the same numbers on every
// machine (no library distribution involved).
#include <cstdint>

namespace gl {

class Draws {
 public:
  Draws(uint64_t seed, uint64_t stream) : state_(seed ^ (stream * 0x9E3779B97F4A7C15ull)) { Next(); }

  uint64_t Next();
  // Uniform in [0, 1).
  double Unit();
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in [0, n).
  int Below(int n);
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

}  // namespace gl
