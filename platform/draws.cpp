/*
 * Steps a 64-bit counter and scrambles it into each draw.
 */
#include "platform/draws.h"

namespace gl {

uint64_t Draws::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 53 bits fit a double exactly, so 1 is never reached.
double Draws::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// n <= 0 leaves the state unadvanced.
int Draws::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

}  // namespace gl
