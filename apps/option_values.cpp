/*
 * Turns option text into numbers, strictly: the whole text must be one number, and anything else
 * gives nullopt, including spaces, trailing letters and values out of range. One leading plus is
 * accepted throughout.
 */
#include "apps/option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/float_chars.h"

namespace gl::app {

namespace {
// The cast matters because isdigit is undefined for negative char values.
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Moves `at` past a run of digits; whether there was one.
bool SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && Digit(text[at])) ++at;
  return at > start;
}

std::string_view WithoutPlus(std::string_view text) {
  // from_chars takes no plus, so "+5" becomes "5". "+-5" keeps its plus and is therefore refused
  // later.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}
}  // namespace

// Checks the shape by hand before converting, which keeps out words such as "inf" and "nan".
std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const bool whole = SkipDigits(text, at);
  bool fraction = false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fraction = SkipDigits(text, at);
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
  if (!whole && !fraction) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // "1e" and "1e+" are refused.
    if (!SkipDigits(text, at)) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  text = WithoutPlus(text);
  double value = 0;
  const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseWhole(std::string_view text) {
  text = WithoutPlus(text);
  long long value = 0;
  // A value beyond long long sets ec, so it is refused and not clamped.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  text = WithoutPlus(text);
  uint64_t value = 0;
  // For an unsigned type from_chars accepts no minus, so "-1" is refused and does not wrap round.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}


}  // namespace gl::app
