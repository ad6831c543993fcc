#pragma once
// A loudness meter for the tests, after ITU-R BS.1770: K-weighted power in 400 ms blocks
// a quarter apart, gated at -70 LUFS and at 10 LU under the mean, and the true peak read
// from the signal upsampled four times. For 48 kHz stereo, as the game renders.
#include <cstdint>
#include <vector>

namespace gl::testing {

struct Loudness {
  double integratedLufs = -70;
  double truePeakDb = -120;
};

// `samples`: interleaved stereo 16-bit at 48 kHz.
Loudness MeasureLoudness(const std::vector<int16_t>& samples);

}  // namespace gl::testing
