#include "engine/audio/mix_core.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The music bus comes down quickly under a big moment and back up slowly after it.
constexpr double kDuckAttackSeconds = 0.04;
constexpr double kDuckReleaseSeconds = 0.45;
// The limiter sees this far ahead, and lets go over this long.
constexpr double kLookaheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.15;

// Three points between two samples, a quarter apart, from the 16 samples around them
// (a Hann-windowed sinc): where a peak between the samples would reach.
struct Interpolator {
  std::array<std::array<float, 16>, 3> taps{};
  // A sample level under which no point between the samples can reach the ceiling: the
  // largest sum of the taps' sizes bounds how far the points rise over their samples (with
  // a margin for the rounding of the sums).
  float quiet = 0;
  Interpolator() {
    for (int phase = 1; phase <= 3; ++phase) {
      double sum = 0;
      for (int j = 0; j < 16; ++j) {
        const double d = 7.0 + phase / 4.0 - j;
        const double sinc = d == 0 ? 1.0 : std::sin(kPi * d) / (kPi * d);
        const double window = 0.5 * (1 + std::cos(kPi * d / 8.5));
        taps[static_cast<std::size_t>(phase - 1)][static_cast<std::size_t>(j)] = static_cast<float>(sinc * window);
        sum += sinc * window;
      }
      for (float& t : taps[static_cast<std::size_t>(phase - 1)]) t = static_cast<float>(t / sum);
    }
    double widest = 1;
    for (const auto& phase : taps) {
      double size = 0;
      for (float t : phase) size += std::abs(t);
      widest = std::max(widest, size);
    }
    quiet = static_cast<float>(MixCore::kCeiling / (widest * 1.01));
  }
};

const Interpolator& Taps() {
  static const Interpolator taps;
  return taps;
}

int Lookahead(int sampleRate) {
  return std::clamp(static_cast<int>(std::lround(sampleRate * kLookaheadSeconds)), 1, 128);
}

}  // namespace

void MixCore::Render(VoicePlay* const* voices, int count, int frames, const MixLevels& levels, int16_t* out) {
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, kChunk);
    Chunk(voices, count, n, levels, out + 2 * done);
    done += n;
  }
}

void MixCore::Chunk(VoicePlay* const* voices, int count, int frames, const MixLevels& levels, int16_t* out) {
  for (auto* bus : {&musicL_, &musicR_, &effectsL_, &effectsR_, &uiL_, &uiR_}) std::fill_n(bus->begin(), frames, 0.0f);
  float duckTarget = 1;
  // A paused game holds every sound where it is.
  if (levels.timeScale > 0) {
    for (int i = 0; i < count; ++i) {
      VoicePlay& v = *voices[i];
      if (!v.active) continue;
      if (v.duck > 0 && v.delayFrames <= 0) duckTarget = std::min(duckTarget, 1 - v.duck);
      float* left = v.bus == kMusicBus ? musicL_.data() : v.bus == kUiBus ? uiL_.data() : effectsL_.data();
      float* right = v.bus == kMusicBus ? musicR_.data() : v.bus == kUiBus ? uiR_.data() : effectsR_.data();
      MixVoice(v, frames, levels.timeScale, levels.fadeStep, left, right);
    }
  }
  const auto rate = static_cast<double>(levels.sampleRate);
  const auto attack = static_cast<float>(1 - std::exp(-1 / (kDuckAttackSeconds * rate)));
  const auto release = static_cast<float>(1 - std::exp(-1 / (kDuckReleaseSeconds * rate)));
  for (int i = 0; i < frames; ++i) {
    duck_ += (duckTarget - duck_) * (duckTarget < duck_ ? attack : release);
    const float music = kMusicGain * duck_;
    const float l = (musicL_[i] * music + effectsL_[i] * kEffectsGain + uiL_[i] * kUiGain) * levels.master;
    const float r = (musicR_[i] * music + effectsR_[i] * kEffectsGain + uiR_[i] * kUiGain) * levels.master;
    float ol = 0, or_ = 0;
    Limit(l, r, levels.sampleRate, ol, or_);
    out[2 * i] = static_cast<int16_t>(std::lround(std::clamp(ol, -1.0f, 1.0f) * 32767.0f));
    out[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(or_, -1.0f, 1.0f) * 32767.0f));
  }
}

// The gain that keeps the sound under the ceiling, as a smooth curve that is already low
// enough when a peak arrives: the wanted gain of each moment, held at its lowest over the
// look-ahead, then averaged over the look-ahead, is never above what any moment in it wants.
float MixCore::Limit(float left, float right, int sampleRate, float& outLeft, float& outRight) {
  const int lookahead = Lookahead(sampleRate);
  if (!primed_) {
    wanted_.fill(1);
    held_.fill(1);
    heldSum_ = lookahead;
    letGo_ = static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * sampleRate)));
    primed_ = true;
  }
  const Interpolator& interpolator = Taps();
  const std::size_t slot = static_cast<std::size_t>(hist_);
  const auto loud = [&](float x) { return std::abs(x) > interpolator.quiet; };
  loud_ += (loud(left) ? 1 : 0) + (loud(right) ? 1 : 0) - (loud(histL_[slot]) ? 1 : 0) - (loud(histR_[slot]) ? 1 : 0);
  histL_[slot] = left;
  histR_[slot] = right;
  hist_ = (hist_ + 1) % kTaps;
  float wanted = 1;
  // Quiet samples all round: nothing between them comes near the ceiling.
  if (loud_ > 0) {
    // The sample 8 back and the points between it and the next.
    const std::size_t mid = static_cast<std::size_t>((hist_ + 7) % kTaps);
    float peak = std::max(std::abs(histL_[mid]), std::abs(histR_[mid]));
    for (const auto& taps : interpolator.taps) {
      float l = 0, r = 0;
      for (int j = 0; j < kTaps; ++j) {
        const std::size_t at = static_cast<std::size_t>((hist_ + j) % kTaps);
        l += histL_[at] * taps[static_cast<std::size_t>(j)];
        r += histR_[at] * taps[static_cast<std::size_t>(j)];
      }
      peak = std::max({peak, std::abs(l), std::abs(r)});
    }
    wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
  }
  float& replaced = wanted_[static_cast<std::size_t>(wantedAt_)];
  reducing_ += (wanted < 1 ? 1 : 0) - (replaced < 1 ? 1 : 0);
  replaced = wanted;
  wantedAt_ = (wantedAt_ + 1) % (lookahead + 1);
  float lowest = 1;
  if (reducing_ > 0)
    for (int j = 0; j <= lookahead; ++j) lowest = std::min(lowest, wanted_[static_cast<std::size_t>(j)]);
  heldSum_ += lowest - held_[static_cast<std::size_t>(heldAt_)];
  held_[static_cast<std::size_t>(heldAt_)] = lowest;
  heldAt_ = (heldAt_ + 1) % lookahead;
  const auto smooth = static_cast<float>(std::min(heldSum_ / lookahead, 1.0));
  gain_ = std::min(smooth, gain_ + (1 - gain_) * letGo_);
  // The sound itself comes out as late as the gain that belongs to it.
  const int delay = lookahead + kTaps / 2;
  const std::size_t write = static_cast<std::size_t>(delayedAt_);
  delayed_[2 * write] = left;
  delayed_[2 * write + 1] = right;
  const std::size_t read = static_cast<std::size_t>((delayedAt_ + kDelay - delay) % kDelay);
  delayedAt_ = (delayedAt_ + 1) % kDelay;
  outLeft = delayed_[2 * read] * gain_;
  outRight = delayed_[2 * read + 1] * gain_;
  return gain_;
}

}  // namespace gl
