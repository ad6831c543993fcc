#pragma once
// Floats as text the way the game writes and reads them when no format is given: at most
// 7 significant digits, fixed notation for decimal exponents -5 < e < 7, otherwise mantissa,
// "E", sign and at least two exponent digits (1E-05, 1.234568E+07), trailing zeros dropped.
// The decimal separator is a parameter so that texts shown to the player can follow the
// device's region; layout files always use ".".
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gl {

// Enough for the longest text: a sign, 7 digits, a separator, "E", sign and 2 exponent digits.
inline constexpr int kNumberTextCapacity = 24;

// Writes `value` into `out` (no terminating zero) and returns the number of characters
// written; writes nothing and returns 0 when `out` is too small. Does not allocate.
int WriteNumberText(float value, std::span<char> out, char separator = '.');
std::string NumberText(float value, char separator = '.');

// Reads a float written in fixed or exponent notation, with optional white space around it
// and an optional sign; nothing when the text is not a number or lies beyond a float's range.
std::optional<float> ParseNumberText(std::string_view text, char separator = '.');

}  // namespace gl
