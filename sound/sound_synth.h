#pragma once
// A small synthesizer for the game's sound clips: tones with pitch sweeps, filtered noise,
// envelopes and a step sequencer for the music loops, at the mixer's 48 kHz. Everything is
// computed from the recipe alone (noise from a seeded generator), so the clips come out the
// same on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace gl::sound {

enum class Wave { Sine, Triangle, Square, Saw };

// Rises over `attack` seconds, then falls by e every `decay` seconds (0: holds), and fades
// to nothing over the last `release` seconds of the sound.
struct Envelope {
  double attack = 0.004;
  double decay = 0;
  double release = 0.01;
};

class SynthClip {
 public:
  static constexpr int kRate = 48000;

  explicit SynthClip(double seconds);

  // A tone from f0 to f1 Hz (an exponential sweep), starting at `at` for `seconds`.
  SynthClip& Tone(Wave wave, double f0, double f1, double at, double seconds, double amplitude, Envelope env = {});
  // Noise through a low-pass whose corner sweeps from lp0 to lp1 Hz and a high-pass at hp Hz.
  SynthClip& Noise(double at, double seconds, double amplitude, double lp0, double lp1, double hp, Envelope env,
                   uint32_t seed);
  // Adds `other` at `at` seconds, scaled.
  SynthClip& Mix(const SynthClip& other, double at, double gain = 1);
  // A loop: what rings past the end is folded back onto the start.
  SynthClip& FoldTail(double loopSeconds);
  // Scales the clip so that its loudest sample is `peak` of full scale.
  SynthClip& Normalize(double peak);
  // Scales the clip to a mean power of `rms`, its loudest sample no higher than `peak`: the
  // loops then play equally loud whatever their instruments.
  SynthClip& Level(double rms, double peak);

  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<int16_t> Pcm() const;

 private:
  std::vector<float> samples_;
};

// One voice of a step pattern: a step is a scale degree ('1'..'9'), '.' a rest; each note
// holds for `stepLength` steps.
struct Track {
  Wave wave = Wave::Square;
  int octave = 0;  // relative to the song's root
  double amplitude = 0.3;
  double stepLength = 1;
  Envelope env{0.004, 0.12, 0.02};
  std::string steps;
  double detune = 0;  // cents: a second voice this far above thickens the sound
  double glide = 1;   // each note's pitch at its end over its start (1: steady)
};

// How a song's drums sound.
struct Kit {
  double kickFrom = 150, kickTo = 45, kick = 0.6, kickSeconds = 0.22;
  double snare = 0.5, snareCorner = 5000;
  double hat = 0.18, hatCorner = 16000;
  double tom = 0.5, tomHz = 140;
};

struct Song {
  double bpm = 120;
  double rootHz = 220;
  std::vector<int> scale;  // semitones above the root, one per degree
  std::vector<Track> tracks;
  std::string kick;   // 'x' a kick, '.' a rest
  std::string snare;  // 'x' a snare
  std::string hat;    // 'x' a closed hat, 'o' an open one
  std::string tom;    // 'x' a low tom, 'h' a high one
  std::string crash;  // 'x' a crash cymbal
  Kit kit;
  uint32_t seed = 1;
};

// The song's steps as sixteenth notes, looped seamlessly.
SynthClip Sequence(const Song& song);

// What a clip sounds like, measured: its length, loudest sample and the centroid of its
// spectrum (the brightness a listener hears).
struct ClipMeasure {
  double seconds = 0;
  double peak = 0;
  double centroidHz = 0;
};
ClipMeasure Measure(const std::vector<float>& samples, int rate = SynthClip::kRate);

}  // namespace gl::sound
