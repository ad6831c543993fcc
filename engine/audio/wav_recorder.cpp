/*
 * Writes 16-bit frames straight to a WAV file. Create puts down a header for zero bytes to hold
 * its place, Write appends and counts, and the destructor overwrites the header with the final
 * size.
 */
#include "engine/audio/wav_recorder.h"

#include <cstring>

#include "platform/wav_format.h"

namespace gl {

std::unique_ptr<WavRecorder> WavRecorder::Create(const std::filesystem::path& file, std::string& error) {
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  const std::string header = WavHeader(0, kChannels, kSampleRate);
  std::fwrite(header.data(), 1, header.size(), f);
  return std::unique_ptr<WavRecorder>(new WavRecorder(f));
}

WavRecorder::~WavRecorder() {
  // The size is in bytes: 100 stereo frames of 2-byte samples make 400.
  const std::string header = WavHeader(static_cast<uint32_t>(frames_ * kChannels * 2), kChannels, kSampleRate);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file_);
  std::fclose(file_);
}

void WavRecorder::Write(const int16_t* samples, int frames) {
  // The file holds little-endian samples, as this machine does.
  std::fwrite(samples, sizeof(int16_t) * kChannels, static_cast<std::size_t>(frames), file_);
  frames_ += frames;
}

}  // namespace gl
