// The float reader both builds share must read every text as the standard library does
// (the desktop build's libstdc++ has the floating-point from_chars the browser lacks).
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace gl {
namespace {

template <typename T>
void ExpectSameAsStandard(const std::string& text) {
  T ours = 7, theirs = 7;
  const char* end = text.data() + text.size();
  const auto a = FloatFromChars(text.data(), end, ours);
  const auto b = std::from_chars(text.data(), end, theirs);
  EXPECT_EQ(a.ec, b.ec) << text;
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
  if (a.ec == std::errc() && b.ec == std::errc()) {
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0) << text << ": " << ours << " vs " << theirs;
  }
}

TEST(FloatChars, ReadsAsTheStandardLibraryDoes) {
  for (const char* text : {"0", "-0", "1", "0.1", "3.4028235e38", "1e39", "-1e39", "1e-39", "1e-46", "-1e-50",
                           "1.17549435E-38", "1.0000001", "123456789", "1e", "1e+", ".5", "5.", "-.5", "+1", "",
                           "-", "inf", "-infinity", "nan", "abc", "12abc", "0x10", "1,5", "  1", "1e-400", "0e-400",
                           "0.000000000000000000000000000000000000000000000001"}) {
    SCOPED_TRACE(text);
    ExpectSameAsStandard<float>(text);
    ExpectSameAsStandard<double>(text);
  }
}

}  // namespace
}  // namespace gl
