#pragma once
// An audio output that writes the mix to a 16-bit PCM WAV file as it comes: the headless
// run's recording. The header's sizes are filled in when the recording is finished, which a
// run does on its end and on Ctrl-C or SIGTERM alike. The format counts its sizes in 32 bits:
// a recording stops at the most a WAV file can hold, complete and true, and says so.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/output_file.h"

namespace gl {

class WavRecorder final : public AudioOutput {
 public:
  // The most sound a WAV file holds: its RIFF size, 36 bytes more, is a 32-bit count.
  static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

  // Null, with the reason, when the file cannot be created. `maxDataBytes` is the format's
  // own limit but for tests.
  static std::unique_ptr<WavRecorder> Create(const std::filesystem::path& file, std::string& error,
                                             uint64_t maxDataBytes = kMaxDataBytes);
  // The seconds of sound that fit in one file.
  static double LongestSeconds() {
    return static_cast<double>(kMaxDataBytes / (kChannels * 2)) / static_cast<double>(kSampleRate);
  }
  // Finishes the recording when Finish was not called (its failure then goes unsaid).
  ~WavRecorder() override;

  void Write(const int16_t* samples, int frames) override;
  int64_t frames() const { return frames_; }
  // The file holds all it can: the samples from here on are left out.
  bool full() const { return full_; }

  // Writes the header's sizes and closes the file. False with `error` when the file could
  // not be written whole (it is then removed), or when the recording stopped at the size
  // limit (the file is kept: complete, its header true).
  bool Finish(std::string& error);

 private:
  WavRecorder(uint64_t maxDataBytes) : maxDataBytes_(maxDataBytes) {}
  uint64_t dataBytes() const { return static_cast<uint64_t>(frames_) * kChannels * 2; }

  OutputFile out_;
  uint64_t maxDataBytes_;
  int64_t frames_ = 0;
  bool full_ = false;
  bool finished_ = false;
};

}  // namespace gl
