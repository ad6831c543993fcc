#pragma once
// Float and double from text, as std::from_chars reads them (general format, no leading
// '+', "inf" and "nan" accepted, a value outside the type's range reported as
// result_out_of_range), on fast_float: the browser build's libc++ has no floating-point
// from_chars, and one parser in both builds reads every text alike.
#include <charconv>
#include <cmath>
#include <system_error>

#include <fast_float/fast_float.h>

namespace gl {

template <typename T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  T parsed{};
  const auto r = fast_float::from_chars(first, last, parsed);
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  // fast_float rounds a value past the range to infinity or zero; from_chars calls it out of range.
  bool spelledInfinity = false, nonzeroDigit = false;
  for (const char* p = first; p < r.ptr && *p != 'e' && *p != 'E'; ++p) {
    spelledInfinity = spelledInfinity || *p == 'i' || *p == 'I';
    nonzeroDigit = nonzeroDigit || (*p >= '1' && *p <= '9');
  }
  if ((std::isinf(parsed) && !spelledInfinity) || (parsed == 0 && nonzeroDigit)) return {r.ptr, std::errc::result_out_of_range};
  value = parsed;
  return {r.ptr, std::errc()};
}

}  // namespace gl
