#pragma once
// One voice's playing state and the two ways it moves on: mixed into the sum of a frame's
// sound, or advanced unheard (the same cursor, delay and fade, with no samples touched), so
// that a world nobody hears keeps its voices ending on time at no cost.
#include <cstdint>
#include <vector>

namespace gl {

// Which bus a voice plays on.
constexpr uint8_t kEffectsBus = 0;
constexpr uint8_t kMusicBus = 1;
constexpr uint8_t kUiBus = 2;

struct VoicePlay {
  bool active = false;
  const std::vector<float>* samples = nullptr;  // the clip's, mono
  double cursor = 0;                            // in the clip's samples
  float rate = 1;                               // clip samples per output frame at time scale 1
  float volume = 1;
  bool loop = false;
  bool followTimeScale = false;
  double delayFrames = 0;
  float fade = 1;
  float fadeTarget = 1;
  bool released = false;  // music its source has let go: it fades out and ends
  float left = 1;
  float right = 1;
  uint8_t bus = kEffectsBus;
  float duck = 0;  // how far the music comes down while this plays (0 to 1)
};

// Adds `frames` frames of the voice to `left` and `right`; `fadeStep` is the fade's change
// per frame. The voice ends at its clip's end (unless it loops) or when released music has
// faded out.
void MixVoice(VoicePlay& v, int frames, float timeScale, float fadeStep, float* left, float* right);
// What MixVoice would do to the voice's state, without the sound.
void AdvanceVoice(VoicePlay& v, int frames, float timeScale, float fadeStep);

}  // namespace gl
