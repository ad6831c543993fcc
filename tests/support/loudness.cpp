/*
 * Measures a stereo recording in two separate passes over the same samples. The first filters each
 * channel, sums the squares per frame, averages them into overlapping blocks and gates those twice
 * for the loudness. The second works on the unfiltered samples and keeps the largest magnitude
 * found at or between them.
 */
#include "support/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gl::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds the last two inputs and outputs, so each channel needs its own instance per stage, fed in
// sample order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K-weighting at 48 kHz: the head's shelf and the low cut.
Biquad Shelf() { return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585}; }
// The feed-forward terms sum to zero, so a constant offset adds no lasting power.
Biquad LowCut() { return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}; }

// The floor keeps digital silence finite, at about -200.7, instead of taking the logarithm of
// zero.
double Lufs(double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-20)); }

}  // namespace

Loudness MeasureLoudness(const std::vector<int16_t>& samples) {
  Loudness out;
  const std::size_t frames = samples.size() / 2;
  std::vector<double> power(frames);  // K-weighted, both channels summed
  std::array<Biquad, 2> shelf{Shelf(), Shelf()}, cut{LowCut(), LowCut()};
  for (std::size_t i = 0; i < frames; ++i) {
    double sum = 0;
    for (int c = 0; c < 2; ++c) {
      const double x = samples[2 * i + static_cast<std::size_t>(c)] / 32768.0;
      const double y = cut[static_cast<std::size_t>(c)].Step(shelf[static_cast<std::size_t>(c)].Step(x));
      sum += y * y;
    }
    power[i] = sum;
  }
  // 400 ms blocks every 100 ms.
  constexpr std::size_t kBlock = 19200, kHop = 4800;
  std::vector<double> blocks;
  // Only whole blocks count: under 19200 frames there are none, and the loudness keeps its
  // default.
  for (std::size_t at = 0; at + kBlock <= frames; at += kHop) {
    double sum = 0;
    for (std::size_t i = at; i < at + kBlock; ++i) sum += power[i];
    blocks.push_back(sum / kBlock);
  }
  // Averages power, not decibels; 0 means no block passed.
  const auto gatedMean = [&](double gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double b : blocks)
      if (Lufs(b) > gate) sum += b, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(-70);
  // A first mean of -20 LUFS puts this gate at -30. The loudest block is never below the mean, so
  // some block passes.
  if (absolute > 0) out.integratedLufs = Lufs(gatedMean(Lufs(absolute) - 10));

  // The true peak: each channel upsampled four times through a 48-tap windowed sinc.
  constexpr int kTaps = 12;  // each side of a point
  std::array<std::array<double, 2 * kTaps>, 4> taps{};
  for (int phase = 0; phase < 4; ++phase)
    for (int j = 0; j < 2 * kTaps; ++j) {
      // Distance from input sample j to the wanted point: at phase 2, j = 11 and 12 lie at -0.5
      // and +0.5.
      const double d = (j - kTaps + 1) - phase / 4.0;
      const double sinc = d == 0 ? 1.0 : std::sin(kPi * d) / (kPi * d);
      const double window = 0.42 + 0.5 * std::cos(kPi * d / kTaps) + 0.08 * std::cos(2 * kPi * d / kTaps);
      taps[static_cast<std::size_t>(phase)][static_cast<std::size_t>(j)] = sinc * window;
    }
  double peak = 0;
  // Starting and stopping 12 frames from the ends keeps every tap inside the buffer.
  for (int c = 0; c < 2; ++c)
    for (std::size_t i = kTaps; i + kTaps < frames; ++i) {
      const double x = samples[2 * i + static_cast<std::size_t>(c)] / 32768.0;
      peak = std::max(peak, std::abs(x));
      for (int phase = 1; phase < 4; ++phase) {
        double y = 0;
        for (int j = 0; j < 2 * kTaps; ++j)
          y += taps[static_cast<std::size_t>(phase)][static_cast<std::size_t>(j)] *
               samples[2 * (i + static_cast<std::size_t>(j) - kTaps + 1) + static_cast<std::size_t>(c)] / 32768.0;
        peak = std::max(peak, std::abs(y));
      }
    }
  // The floor makes silence read -120 dB, the field's default.
  out.truePeakDb = 20 * std::log10(std::max(peak, 1e-6));
  return out;
}

}  // namespace gl::testing
