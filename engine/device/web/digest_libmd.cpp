// MD5 and HMAC-SHA256 in the browser build, on libmd (built from its Debian source by
// scripts/build-web.sh); the desktop build uses OpenSSL's libcrypto for the same digests.
#include <cstring>

extern "C" {
#include <md5.h>
#include <sha2.h>
}

#include "platform/digest.h"

namespace gl {

namespace {
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> a, std::span<const uint8_t> b = {}) {
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, a.data(), a.size());
  SHA256Update(&context, b.data(), b.size());
  std::array<uint8_t, 32> out{};
  SHA256Final(out.data(), &context);
  return out;
}
}  // namespace

std::array<uint8_t, 16> Digest::Md5(std::span<const uint8_t> bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, bytes.data(), bytes.size());
  std::array<uint8_t, 16> out{};
  MD5Final(out.data(), &context);
  return out;
}

// RFC 2104 over SHA-256's 64-byte block.
std::array<uint8_t, 32> Digest::HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message) {
  constexpr std::size_t kBlock = 64;
  std::array<uint8_t, kBlock> block{};
  if (key.size() > kBlock) {
    const auto hashed = Sha256(key);
    std::memcpy(block.data(), hashed.data(), hashed.size());
  } else if (!key.empty()) {
    std::memcpy(block.data(), key.data(), key.size());
  }
  std::array<uint8_t, kBlock> inner{}, outer{};
  for (std::size_t i = 0; i < kBlock; ++i) {
    inner[i] = static_cast<uint8_t>(block[i] ^ 0x36);
    outer[i] = static_cast<uint8_t>(block[i] ^ 0x5c);
  }
  const auto innerHash = Sha256(inner, message);
  return Sha256(outer, innerHash);
}

}  // namespace gl
