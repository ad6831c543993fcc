#pragma once
// Where the mixed sound goes: the audio device of a window, a WAV file of a headless run.
// A recorder takes each frame's sound in one call, on the main loop. A device plays on its
// own clock: it draws its sound from a feed, on its own thread, and the mixer keeps the feed
// filled off the main loop.
#include <cstdint>

namespace gl {

// The sound as a device draws it. `Read` never blocks and never allocates; what was not
// mixed in time is heard as silence.
class AudioFeed {
 public:
  virtual ~AudioFeed() = default;
  // `frames` stereo frames, left and right interleaved.
  virtual void Read(int16_t* samples, int frames) = 0;
};

class AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  virtual ~AudioOutput() = default;
  // The rate it plays at: 48 kHz, or what a device insists on.
  virtual int sampleRate() const { return kSampleRate; }
  // `frames` stereo frames, left and right interleaved (a recorder's sound).
  virtual void Write(const int16_t* samples, int frames) = 0;
  // True for a device that draws its sound from a feed: the mixer then never writes to it.
  virtual bool draws() const { return false; }
  // The feed to draw from from now on; null: silence. Returns once the device's thread no
  // longer reads the feed it had.
  virtual void Attach(AudioFeed* feed) { (void)feed; }
};

}  // namespace gl
