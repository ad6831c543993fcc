#pragma once
// An audio output that writes the mix to a 16-bit PCM WAV file as it comes: the headless
// run's recording. The header's sizes are filled in when the recorder closes.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio_output.h"

namespace gl {

class WavRecorder final : public AudioOutput {
 public:
  // Null, with the reason, when the file cannot be created.
  static std::unique_ptr<WavRecorder> Create(const std::filesystem::path& file, std::string& error);
  ~WavRecorder() override;

  void Write(const int16_t* samples, int frames) override;
  int64_t frames() const { return frames_; }

 private:
  explicit WavRecorder(std::FILE* file) : file_(file) {}
  std::FILE* file_;
  int64_t frames_ = 0;
};

}  // namespace gl
