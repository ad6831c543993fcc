// MD5 and HMAC-SHA256 on OpenSSL's libcrypto (the browser build has its own, on libmd).
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/digest.h"

namespace gl {

std::array<uint8_t, 16> Digest::Md5(std::span<const uint8_t> bytes) {
  std::array<uint8_t, 16> out{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, EVP_md5(), nullptr);
  return out;
}

std::array<uint8_t, 32> Digest::HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message) {
  std::array<uint8_t, 32> out{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), out.data(), &size);
  return out;
}

}  // namespace gl
