#include "platform/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/float_chars.h"

namespace gl {

namespace {

int Copy(std::string_view text, std::span<char> out) {
  if (text.size() > out.size()) return 0;
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i];
  return static_cast<int>(text.size());
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A value too small for a float reads as zero; one too large is not a float.
std::optional<float> OutOfRange(std::string_view text) {
  double d = 0;
  const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), d);
  if (ec == std::errc() && end == text.data() + text.size())
    return std::fabs(d) > std::numeric_limits<float>::max() ? std::nullopt : std::optional<float>(static_cast<float>(d));
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos || e + 1 >= text.size() || text[e + 1] != '-') return std::nullopt;
  return text.front() == '-' ? -0.0f : 0.0f;
}

std::optional<float> ParseDotted(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) return OutOfRange(text);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int WriteNumberText(float value, std::span<char> out, char separator) {
  if (std::isnan(value)) return Copy("NaN", out);
  if (std::isinf(value)) return Copy(value > 0 ? "Infinity" : "-Infinity", out);
  // Negative zero reads as plain zero; a rotation of -0 is written "0".
  if (value == 0) return Copy("0", out);
  std::array<char, kNumberTextCapacity> buffer{};
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
  if (ec != std::errc()) return 0;
  const auto length = static_cast<std::size_t>(end - buffer.data());
#else
  // The browser build's libc++ has no floating-point to_chars; "%.7g" is what it is defined as
  // (the C locale: nothing here sets another).
  const int written = std::snprintf(buffer.data(), buffer.size(), "%.7g", static_cast<double>(value));
  if (written <= 0 || static_cast<std::size_t>(written) >= buffer.size()) return 0;
  const auto length = static_cast<std::size_t>(written);
#endif
  if (length > out.size()) return 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = buffer[i];
    out[i] = c == 'e' ? 'E' : (c == '.' ? separator : c);
  }
  return static_cast<int>(length);
}

std::string NumberText(float value, char separator) {
  std::array<char, kNumberTextCapacity> buffer{};
  const int n = WriteNumberText(value, buffer, separator);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::optional<float> ParseNumberText(std::string_view text, char separator) {
  text = Trim(text);
  if (separator == '.') return ParseDotted(text);
  // Another separator: a "." is no separator there, so it makes the text no number.
  std::string dotted(text);
  for (char& c : dotted) {
    if (c == '.') return std::nullopt;
    if (c == separator) c = '.';
  }
  return ParseDotted(dotted);
}

}  // namespace gl
