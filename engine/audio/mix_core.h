#pragma once
// The sum of a world's voices as a player hears it: three buses (music, effects, the
// screens' sounds), the music ducked under the big moments, and a limiter at the end that
// looks a little ahead and reads the peaks between the samples too, so that nothing reaches
// full scale. Used by the recorder's mix on the main loop and by a device's stream alike;
// fixed buffers, nothing allocated.
#include <array>
#include <cstdint>

#include "engine/audio/voice_play.h"

namespace gl {

struct MixLevels {
  int sampleRate = 48000;
  float timeScale = 1;
  float fadeStep = 0;  // a music cross-fade's change per frame
  float master = 1;    // the sound switch
};

class MixCore {
 public:
  static constexpr int kChunk = 256;
  // Each bus's level: the music carries the stage, the effects sit on it without covering
  // it, the screens' sounds stand a little forward.
  static constexpr float kMusicGain = 0.76f;
  static constexpr float kEffectsGain = 0.5f;
  static constexpr float kUiGain = 0.6f;
  // The limiter holds the peaks, between the samples too, this far under full scale.
  static constexpr float kCeiling = 0.81f;  // -1.8 dB

  // Mixes `frames` stereo frames of `voices` (which move on) into `out`.
  void Render(VoicePlay* const* voices, int count, int frames, const MixLevels& levels, int16_t* out);
  // The music bus's gain under the ducking, 1 when nothing ducks it.
  float duckGain() const { return duck_; }

 private:
  static constexpr int kMaxLookahead = 128;
  static constexpr int kTaps = 16;  // per phase of the 4x interpolation of the peak reader
  static constexpr int kDelay = kMaxLookahead + kTaps;

  void Chunk(VoicePlay* const* voices, int count, int frames, const MixLevels& levels, int16_t* out);
  float Limit(float left, float right, int sampleRate, float& outLeft, float& outRight);

  std::array<float, kChunk> musicL_{}, musicR_{}, effectsL_{}, effectsR_{}, uiL_{}, uiR_{};
  float duck_ = 1;
  // The limiter: the last input samples (for the peak reader), the gains wanted over the
  // look-ahead, their running box average and the delayed sound.
  std::array<float, kTaps> histL_{}, histR_{};
  int hist_ = 0;
  std::array<float, kMaxLookahead + 1> wanted_{};
  std::array<float, kMaxLookahead> held_{};
  double heldSum_ = 0;
  int wantedAt_ = 0, heldAt_ = 0;
  std::array<float, 2 * kDelay> delayed_{};
  int delayedAt_ = 0;
  float gain_ = 1;
  float letGo_ = 0;
  int loud_ = 0;      // samples in the peak reader's window loud enough to matter
  int reducing_ = 0;  // moments in the look-ahead that want the gain down
  bool primed_ = false;
};

}  // namespace gl
