#pragma once
// The window's speakers: SDL's default audio device, which draws the mixer's stream from
// SDL's audio thread. The narrow seam the browser build swaps for its own device.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_output.h"

namespace gl {

class AudioDevice final : public AudioOutput {
 public:
  // Null, with the reason, where there is no audio device.
  static std::unique_ptr<AudioDevice> Open(std::string& error);
  ~AudioDevice() override;

  void Write(const int16_t*, int) override {}
  bool draws() const override { return true; }
  int sampleRate() const override { return rate_; }
  void Attach(AudioFeed* feed) override;

 private:
  explicit AudioDevice(uint32_t id) : id_(id) {}
  static void Fill(void* self, uint8_t* stream, int bytes);
  uint32_t id_ = 0;
  int rate_ = kSampleRate;
  AudioFeed* feed_ = nullptr;  // read by SDL's audio thread, changed under the device's lock
};

}  // namespace gl
