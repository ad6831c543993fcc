#pragma once
// The window's speakers: SDL's default audio device, fed with the mixer's frames as they
// are mixed (SDL's queue, no callback of ours). The narrow seam the browser build swaps for
// its own device.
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

  void Write(const int16_t* samples, int frames) override;

 private:
  explicit AudioDevice(uint32_t id) : id_(id) {}
  uint32_t id_;
};

}  // namespace gl
