/*
 * Builds sound by adding tones and filtered noise into one buffer of float samples. Tone, Noise
 * and Mix add to what is already there and drop whatever would run past the end, so the length
 * given at construction decides what is kept. Sequence turns a song into such calls on a clip
 * longer than its loop, then folds the overhang back. Level and Normalize scale the whole buffer,
 * so they belong after the last addition, and Pcm limits the result to 16 bits. Measure stands
 * apart and analyses samples through an FFT.
 */
#include "sound/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace gl::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The envelope sample by sample: the decay as a running product rather than an exp each
// sample, so that a whole library is made in a blink when the page loads.
struct EnvelopeRun {
  // The release is placed from `count`, the sound's full length, even if the clip ends sooner. A
  // decay of 0.12 s gives exp(-1/5760), which multiplies down to 1/e after 5760 samples.
  EnvelopeRun(const Envelope& e, std::size_t count) : e_(e), count_(count) {
    attackSamples_ = e.attack * SynthClip::kRate;
    releaseSamples_ = e.release * SynthClip::kRate;
    fall_ = e.decay > 0 ? std::exp(-1.0 / (e.decay * SynthClip::kRate)) : 1.0;
  }
  // Call it once per sample, in order: the position and the running decay both advance here.
  double Next() {
    const auto i = static_cast<double>(at_++);
    double a = 1.0;
    if (e_.attack > 0 && i < attackSamples_) {
      a = i / attackSamples_;
    } else {
      a = decayed_;
      decayed_ *= fall_;
    }
    const double left = static_cast<double>(count_) - i;
    // The fade multiplies whatever the attack or decay gave, so a sound too short to finish its
    // attack still ends softly.
    if (releaseSamples_ > 0 && left < releaseSamples_) a *= std::max(left, 0.0) / releaseSamples_;
    return a;
  }

 private:
  Envelope e_;
  std::size_t count_;
  std::size_t at_ = 0;
  double attackSamples_ = 0, releaseSamples_ = 0, fall_ = 1, decayed_ = 1;
};

// sin(2 pi p) for p in [0, 1), folded onto a quarter turn and read off its series (to a
// few millionths): the library's sine tones without a library call each sample.
double Sine(double p) {
  double x = p < 0.5 ? p : p - 1.0;
  // The short series is accurate only near zero, and sin(pi - a) equals sin(a), so p = 0.4 is read
  // at 0.1 instead.
  if (x > 0.25) x = 0.5 - x;
  else if (x < -0.25) x = -0.5 - x;
  const double y = 2 * kPi * x;
  const double y2 = y * y;
  return y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 / 362880))));
}

double WaveAt(Wave w, double p) {
  switch (w) {
    case Wave::Sine: return Sine(p);
    case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;  // quieter: it is loud for its peak
    case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

// xorshift32: noise that is the same on every machine.
struct Noise32 {
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

}  // namespace

SynthClip::SynthClip(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}

SynthClip& SynthClip::Tone(Wave wave, double f0, double f1, double at, double seconds, double amplitude, Envelope env) {
  const auto start = static_cast<std::size_t>(std::lround(at * kRate));
  const auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
  double phase = 0;
  // An exponential sweep: the step of the phase grows by the same factor each sample.
  double step = f0 / kRate;
  // The ratio is spread over the sound's samples: 150 to 45 Hz in 0.22 s multiplies the step by
  // 0.3^(1/10560) each time. Both frequencies must be above zero for a sweep.
  const double grow = f0 == f1 ? 1.0 : std::pow(f1 / f0, 1.0 / (seconds * kRate));
  EnvelopeRun envelope(env, count);
  for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
    samples_[start + i] += static_cast<float>(amplitude * envelope.Next() * WaveAt(wave, phase));
    phase += step;
    // One subtraction is enough while the frequency stays below the sample rate, and it keeps the
    // phase in the [0, 1) that Sine expects.
    if (phase >= 1) phase -= 1;
    step *= grow;
  }
  return *this;
}

SynthClip& SynthClip::Noise(double at, double seconds, double amplitude, double lp0, double lp1, double hp,
                            Envelope env, uint32_t seed) {
  const auto start = static_cast<std::size_t>(std::lround(at * kRate));
  const auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
  // The lowest bit is forced on because a state of 0 would stay 0 through every shift and xor.
  Noise32 noise{seed | 1u};
  double low = 0, lowOfHigh = 0;
  const double hpCoef = 1 - std::exp(-2 * kPi * hp / kRate);
  // The low-pass corner sweeps exponentially; its coefficient is worked out every few
  // samples, finer than an ear follows.
  constexpr std::size_t kCornerEvery = 16;
  // This is the growth per block of 16 samples, not per sample, so the corner still arrives at lp1
  // when the sound ends.
  const double cornerGrow = lp0 == lp1 ? 1.0 : std::pow(lp1 / lp0, static_cast<double>(kCornerEvery) / (seconds * kRate));
  double corner = lp0, lowCoef = 0;
  EnvelopeRun envelope(env, count);
  for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
    if (i % kCornerEvery == 0) {
      // Sample 0 enters here too, so the coefficient is set before its first use. The cap holds
      // the corner at 21600 Hz, below half the sample rate.
      lowCoef = 1 - std::exp(-2 * kPi * std::min(corner, 0.45 * kRate) / kRate);
      corner *= cornerGrow;
    }
    low += lowCoef * (noise.Next() - low);
    // A second one-pole filter follows the slow part of the signal; subtracting it from `low`
    // leaves the band above hp.
    lowOfHigh += hpCoef * (low - lowOfHigh);
    samples_[start + i] += static_cast<float>(amplitude * envelope.Next() * (low - lowOfHigh));
  }
  return *this;
}

SynthClip& SynthClip::Mix(const SynthClip& other, double at, double gain) {
  const auto start = static_cast<std::size_t>(std::lround(at * kRate));
  for (std::size_t i = 0; i < other.samples_.size() && start + i < samples_.size(); ++i)
    samples_[start + i] += static_cast<float>(other.samples_[i] * gain);
  return *this;
}

SynthClip& SynthClip::FoldTail(double loopSeconds) {
  const auto loop = static_cast<std::size_t>(std::lround(loopSeconds * kRate));
  // The modulo lets a tail longer than the loop wrap more than once. With a loop of 192000
  // samples, sample 192005 lands on sample 5.
  for (std::size_t i = loop; i < samples_.size(); ++i) samples_[i % loop] += samples_[i];
  samples_.resize(std::min(loop, samples_.size()));
  return *this;
}

SynthClip& SynthClip::Normalize(double peak) {
  float top = 0;
  for (float s : samples_) top = std::max(top, std::abs(s));
  // A silent clip is left alone, which avoids dividing by zero.
  if (top > 0)
    for (float& s : samples_) s = static_cast<float>(s * peak / top);
  return *this;
}

SynthClip& SynthClip::Level(double rms, double peak) {
  double power = 0;
  float top = 0;
  for (float s : samples_) {
    power += static_cast<double>(s) * s;
    top = std::max(top, std::abs(s));
  }
  if (samples_.empty() || power <= 0) return *this;
  const double now = std::sqrt(power / static_cast<double>(samples_.size()));
  // The smaller gain wins, so the peak limit may leave a clip quieter than asked. With rms 0.2 and
  // peak 0.9, a clip measuring 0.1 and 0.6 gets min(2, 1.5) = 1.5 and ends at rms 0.15.
  const double gain = std::min(rms / now, peak / top);
  for (float& s : samples_) s = static_cast<float>(s * gain);
  return *this;
}

std::vector<int16_t> SynthClip::Pcm() const {
  std::vector<int16_t> out(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

SynthClip Sequence(const Song& song) {
  // A beat has four steps, so 120 bpm gives 0.125 s each.
  const double step = 60.0 / song.bpm / 4;
  std::size_t steps = 0;
  for (const Track& t : song.tracks) steps = std::max(steps, t.steps.size());
  steps = std::max({steps, song.kick.size(), song.snare.size(), song.hat.size(), song.tom.size(), song.crash.size()});
  const double length = static_cast<double>(steps) * step;
  // The extra second gives notes near the end room to ring before FoldTail brings them round.
  SynthClip clip(length + 1.0);
  for (const Track& t : song.tracks) {
    for (std::size_t i = 0; i < t.steps.size(); ++i) {
      const char c = t.steps[i];
      if (c < '1' || c > '9') continue;
      const int degree = c - '1';
      const int n = static_cast<int>(song.scale.size());
      // Degrees beyond the scale continue an octave up, so the scale must not be empty when a
      // track has notes. With {0, 3, 5, 7, 10}, '7' is degree 6: 3 + 12 = 15 semitones, or about
      // 523 Hz over a 220 Hz root.
      const int semis = song.scale[static_cast<std::size_t>(degree % n)] + 12 * (degree / n + t.octave);
      const double f = song.rootHz * std::exp2(semis / 12.0);
      const double at = static_cast<double>(i) * step;
      // Two voices will sound, so each is turned down to keep their sum near the level of one.
      const double amplitude = t.detune != 0 ? t.amplitude * 0.6 : t.amplitude;
      clip.Tone(t.wave, f, f * t.glide, at, t.stepLength * step, amplitude, t.env);
      if (t.detune != 0) {
        const double g = f * std::exp2(t.detune / 1200.0);
        clip.Tone(t.wave, g, g * t.glide, at, t.stepLength * step, amplitude, t.env);
      }
    }
  }
  // The seed advances with each burst of noise in the order below, so adding or moving a hit can
  // change the noise of later ones.
  uint32_t seed = song.seed;
  for (std::size_t i = 0; i < steps; ++i) {
    const double at = static_cast<double>(i) * step;
    const Kit& k = song.kit;
    if (i < song.kick.size() && song.kick[i] == 'x') {
      clip.Tone(Wave::Sine, k.kickFrom, k.kickTo, at, k.kickSeconds, k.kick, {0.001, k.kickSeconds * 0.4, 0.02});
      clip.Noise(at, 0.01, k.kick * 0.3, 6000, 3000, 1500, {0.0005, 0.003, 0.003}, ++seed);  // the beater's click
    }
    if (i < song.snare.size() && song.snare[i] == 'x') {
      clip.Noise(at, 0.2, k.snare, k.snareCorner, k.snareCorner * 0.5, 400, {0.001, 0.05, 0.02}, ++seed);
      clip.Noise(at, 0.12, k.snare * 0.35, 14000, 11000, 6000, {0.001, 0.03, 0.02}, ++seed);  // the wires
      clip.Tone(Wave::Triangle, 220, 160, at, 0.08, k.snare * 0.4, {0.001, 0.03, 0.01});
    }
    if (i < song.hat.size() && song.hat[i] == 'x') clip.Noise(at, 0.05, k.hat, k.hatCorner, k.hatCorner, 7000, {0.001, 0.015, 0.01}, ++seed);
    if (i < song.hat.size() && song.hat[i] == 'o') clip.Noise(at, 0.25, k.hat, k.hatCorner, k.hatCorner * 0.8, 6000, {0.001, 0.09, 0.05}, ++seed);
    if (i < song.tom.size() && (song.tom[i] == 'x' || song.tom[i] == 'h')) {
      const double f = song.tom[i] == 'h' ? k.tomHz * 1.5 : k.tomHz;
      clip.Tone(Wave::Sine, f, f * 0.6, at, 0.3, k.tom, {0.001, 0.1, 0.05});
    }
    // The crash has no level of its own in the kit: it follows the hat's, so 0.18 gives 0.252.
    if (i < song.crash.size() && song.crash[i] == 'x') clip.Noise(at, 1.4, k.hat * 1.4, 15000, 9000, 3500, {0.001, 0.45, 0.3}, ++seed);
  }
  // This must come after every voice and drum, or their tails would miss the fold. The sum is not
  // levelled here and may exceed full scale.
  clip.FoldTail(length);
  return clip;
}

ClipMeasure Measure(const std::vector<float>& samples, int rate) {
  ClipMeasure m;
  m.seconds = static_cast<double>(samples.size()) / rate;
  for (float s : samples) m.peak = std::max(m.peak, static_cast<double>(std::abs(s)));
  // The centroid of the power spectrum of the whole clip, from a radix-2 FFT of it padded
  // with silence.
  std::size_t n = 1;
  while (n < samples.size()) n <<= 1;
  std::vector<std::complex<double>> x(n);
  for (std::size_t i = 0; i < samples.size(); ++i) x[i] = samples[i];
  // Puts the samples in bit-reversed order, which the in-place passes below need; `i < j` swaps
  // each pair once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Each pass joins pairs of half-length transforms, doubling `len` until one spans all n samples.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
  double power = 0, weighted = 0;
  // Bin 0 is a constant offset, not sound, and the upper half mirrors the lower for real input, so
  // both are left out.
  for (std::size_t k = 1; k < n / 2; ++k) {
    const double p = std::norm(x[k]);
    power += p;
    // Bin k lies at k * rate / n Hz: one second at 48 kHz is padded to 65536, so bin 1000 is about
    // 732 Hz.
    weighted += p * static_cast<double>(k) * rate / static_cast<double>(n);
  }
  m.centroidHz = power > 0 ? weighted / power : 0;
  return m;
}

}  // namespace gl::sound
