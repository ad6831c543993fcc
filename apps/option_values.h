#pragma once
// What the commands accept as option values: numbers in plain decimal notation only (no
// hexadecimal, no "inf", no white space around them), and each option once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gl::app {

// [+-]digits[.digits][(e|E)[+-]digits], or with the digits after the point alone; finite.
std::optional<double> ParseDecimal(std::string_view text);
// [+-]digits within the range of a long long.
std::optional<long long> ParseWhole(std::string_view text);
// [+]digits within the range of 64 bits, no sign below zero (a seed).
std::optional<uint64_t> ParseUnsigned(std::string_view text);

}  // namespace gl::app
