/*
 * Builds a form body of name=value pairs joined by '&', in the order of fields_, each part escaped
 * straight into the one output string.
 */
#include <cstdint>

#include "platform/http.h"

namespace gl {

namespace {
void Escape(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (char ch : text) {
    // Unsigned, so that a byte of 0x80 or more gives an index of 8 to 15 below: byte 0xC3 becomes
    // %C3.
    const auto c = static_cast<uint8_t>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '*';
    if (plain) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 0xF]);
    }
  }
}
}  // namespace

std::string HttpForm::Encoded() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    // The '=' alone makes `out` non-empty after the first pair, even when its name and value are
    // empty.
    if (!out.empty()) out.push_back('&');
    Escape(out, name);
    out.push_back('=');
    Escape(out, value);
  }
  return out;
}

}  // namespace gl
