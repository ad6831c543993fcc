#pragma once
// Message digests and text encoding for identifiers.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gl {

struct Digest {
  static std::array<uint8_t, 16> Md5(std::span<const uint8_t> bytes);
  static std::array<uint8_t, 32> HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message);
  // Two lowercase hexadecimal digits per byte, in order.
  static std::string Hex(std::span<const uint8_t> bytes);
};

struct Utf8 {
  // The UTF-8 bytes of `text`. Text is held as UTF-8 already; anything that is not well-formed
  // UTF-8 (a stray byte, an overlong form, an encoded surrogate) becomes U+FFFD, as an encoder
  // does with a lone surrogate, so the bytes are always valid UTF-8.
  static std::string Encode(std::string_view text);
  // UTF-8 of a sequence of code points (invalid ones become U+FFFD).
  static std::string FromCodePoints(std::u32string_view codePoints);
  static std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace gl
