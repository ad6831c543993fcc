#pragma once
// The generator's own random numbers: splitmix64 from a fixed seed and the stage number, so
// that every run writes the same files on every machine (no library distribution involved).
#include <cstdint>

namespace gl::content {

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

}  // namespace gl::content
