#pragma once
// The 16-bit PCM WAV format: what `gauntlane generate` writes its clips as, what the mixer
// reads them from and what a headless run renders its sound to.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// The 44-byte header of a file holding `dataBytes` bytes of samples.
std::string WavHeader(uint32_t dataBytes, int channels, int sampleRate);
std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate);
// False, with the reason, for anything but 16-bit PCM.
bool DecodeWav(std::string_view bytes, WavData& out, std::string& error);

}  // namespace gl
