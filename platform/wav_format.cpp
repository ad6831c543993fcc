/*
 * Builds and parses WAV data in memory, byte by byte in little-endian order, so the host's own
 * byte order does not matter. Encoding puts a fixed header before the samples. Decoding walks the
 * chunks, needs the format before the samples, and stops at the first data chunk.
 */
#include "platform/wav_format.h"

#include <cstring>

namespace gl {

namespace {

void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// Goes from the last byte down, so the bytes 44 AC (hex) give 0xAC44, which is 44100. The caller
// makes sure that `at + bytes` lies inside `b`.
uint32_t Get(std::string_view b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

}  // namespace

std::string WavHeader(uint32_t dataBytes, int channels, int sampleRate) {
  std::string h;
  h.reserve(44);
  h += "RIFF";
  // Counts what follows this field: 36 more header bytes and the samples, so 1000 bytes of samples
  // give 1036.
  Put32(h, 36 + dataBytes);
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, static_cast<uint16_t>(channels));
  Put32(h, static_cast<uint32_t>(sampleRate));
  Put32(h, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(h, static_cast<uint16_t>(channels * 2));
  Put16(h, 16);
  h += "data";
  Put32(h, dataBytes);
  return h;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate) {
  std::string out = WavHeader(static_cast<uint32_t>(samples.size() * 2), channels, sampleRate);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

bool DecodeWav(std::string_view b, WavData& out, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = Get(b, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps `body` within the file, so this subtraction cannot wrap, while
    // adding `size` to `body` could where size_t is 32 bits.
    if (size > b.size() - body) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16 || Get(b, body, 2) != 1 || Get(b, body + 14, 2) != 16) {
        error = "only 16-bit PCM is read";
        return false;
      }
      const uint32_t channels = Get(b, body + 2, 2);
      const int32_t rate = static_cast<int32_t>(Get(b, body + 4, 4));
      if (channels == 0) {
        error = "the format has 0 channels";
        return false;
      }
      if (rate <= 0) {
        error = "the format's sample rate is " + std::to_string(rate) + ", not a number of samples a second";
        return false;
      }
      out.channels = static_cast<int>(channels);
      out.sampleRate = rate;
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "the samples come before the format";
        return false;
      }
      // An odd last byte is dropped: 7 bytes give 3 samples.
      out.samples.resize(size / 2);
      for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<int16_t>(Get(b, body + 2 * i, 2));
      return true;
    }
    // Chunks start at even offsets, so one of 5 bytes is followed by a padding byte and takes 6.
    at = body + size + (size & 1);
  }
  error = "no samples in the file";
  return false;
}

}  // namespace gl
