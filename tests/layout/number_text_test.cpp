/*
 * Checks the conversion of floats to text and back. Writing keeps at most seven significant digits
 * and takes the decimal separator as an option; parsing accepts a text only if the whole of it is
 * one number, and otherwise returns nullopt.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/number_text.h"

namespace gl {
namespace {

TEST(NumberText, WritesTheGeneralFormat) {
  struct Case {
    float value;
    const char* text;
  };
  // The pairs around each limit show where the notation changes: 0.0001 is written plainly but
  // 0.00001 as 1E-05, and seven whole digits are written plainly but eight are not. Negative zero
  // loses its sign.
  const Case cases[] = {
      {0, "0"},
      {-0.0f, "0"},
      {1, "1"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {123.456789f, "123.4568"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.00001234567f, "1.234567E-05"},
      {1234567, "1234567"},
      {12345678, "1.234568E+07"},
      {1e20f, "1E+20"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.text;
}

TEST(NumberText, UsesTheGivenSeparator) {
  EXPECT_EQ(NumberText(2.5f, ','), "2,5");
  EXPECT_EQ(NumberText(1.5e-7f, ','), "1,5E-07");
  EXPECT_EQ(ParseNumberText(" 2,5 ", ','), 2.5f);
  // Where "," separates decimals, "." is no separator.
  EXPECT_EQ(ParseNumberText("2.5", ','), std::nullopt);
}

TEST(NumberText, WritesIntoABufferOrNothingWhenItIsTooSmall) {
  std::array<char, kNumberTextCapacity> buffer{};
  const int n = WriteNumberText(-1.234568e-12f, buffer);
  // The returned length marks the end of the text, so the string is built from it and not from a
  // terminator.
  EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(n)), "-1.234568E-12");
  std::array<char, 3> small{};
  // "1234.5" needs six characters and three are available; the result is 0 and not a shortened
  // number.
  EXPECT_EQ(WriteNumberText(1234.5f, small), 0);
}

TEST(NumberText, ParsesEitherNotationWithSpaceAround) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Space around the number is skipped, a CR included, but text left over after it is refused, as
  // in "1 2" or "1.5x". One leading sign is allowed, not two.
  const Case cases[] = {
      {"1E-05", 0.00001f},
      {" 1e-05 ", 0.00001f},
      {"\t3.5\r", 3.5f},
      {"+2", 2.0f},
      {"-4.25E+02", -425.0f},
      {".5", 0.5f},
      {"1E-50", 0.0f},  // below a float's range: zero
      {"1E+39", std::nullopt},  // beyond it: no float
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5x", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumberText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, SevenDigitsReadBackWithinTheirPrecision) {
  for (const float v : {3.14159265f, -0.000123456789f, 98765.4321f, 1.0e-30f, 7.654321e25f}) {
    const std::optional<float> back = ParseNumberText(NumberText(v));
    ASSERT_TRUE(back.has_value()) << v;
    // The tolerance scales with the value, since these range from 1e-30 to beyond 1e25. For
    // example, 3.14159265 is written as 3.141593, about 3.5e-7 off, where 3.1e-6 is allowed.
    EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6f) << NumberText(v);
  }
}

}  // namespace
}  // namespace gl
