#pragma once
// Where the mixed sound goes: the audio device of a window, a WAV file of a headless run.
// The mixer hands each frame's sound over in one call, on the main loop.
#include <cstdint>

namespace gl {

class AudioOutput {
 public:
  static constexpr int kSampleRate = 22050;
  static constexpr int kChannels = 2;

  virtual ~AudioOutput() = default;
  // `frames` stereo frames, left and right interleaved.
  virtual void Write(const int16_t* samples, int frames) = 0;
};

}  // namespace gl
