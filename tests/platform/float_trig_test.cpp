// The game's float trigonometry against bits recorded from the reference library (the desktop's
// C library on x86-64 with FMA): range boundaries, quadrant edges, huge arguments and inputs
// where the reference result is not the nearest float, which is where another library differs.
// bench/float_trig_check compares every float input.
#include "platform/float_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace gl {
namespace {

// Shared by the tables and the NaN test, since infinity is a valid input for atan and atan2 but
// not for sin, cos and tan.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gives the float's bit pattern, so that results are compared exactly. Plain == would take 0.0 and
// -0.0 as equal, though their patterns are 0x00000000 and 0x80000000, and the atan2 table depends
// on that sign. Copying with memcpy is the defined way to read the bits; a pointer cast would
// break the aliasing rules.
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// The enumerators' values index the array in Name, so the two lists must keep the same order. A
// new function also needs a case in Call.
enum class Fn { Sin, Cos, Tan, Atan, Asin, Acos };

// Lets one table drive all six one-argument functions: a row names its function and the loop below
// calls it through here.
float Call(Fn f, float x) {
  switch (f) {
    case Fn::Sin: return FloatSin(x);
    case Fn::Cos: return FloatCos(x);
    case Fn::Tan: return FloatTan(x);
    case Fn::Atan: return FloatAtan(x);
    case Fn::Asin: return FloatAsin(x);
    case Fn::Acos: return FloatAcos(x);
  }
  // Reached only by a value that is none of the enumerators, as each of those returns inside the
  // switch.
  return 0;
}

// Used only in failure messages. The lookup has no range check, so a new enumerator without a name
// here would read past the array's end.
const char* Name(Fn f) {
  static const char* const names[] = {"sin", "cos", "tan", "atan", "asin", "acos"};
  return names[static_cast<int>(f)];
}

// Each row is run through Call and its result compared bit for bit, with no tolerance: a result
// one unit off in the last place fails. Sine and cosine rows are also run through FloatSinCos,
// which must agree with the same recorded bits.
TEST(FloatTrigTest, OneArgumentFunctionsGiveTheReferenceBits) {
  struct Case {
    Fn fn;
    // The argument comes first, then the result wanted for it. Both are written as hexadecimal
    // floats, which name a float exactly, with no rounding from decimal.
    float x, expected;
  };
  // Many arguments come with the float next to them, to test both sides of a boundary: 0x1.6p-1 is
  // 0.6875 and 0x1.5ffffep-1 the float just below it. Others sit where small errors show most.
  // 0x1.921fb6p+1 is the float nearest pi but slightly above it, so its sine is about -8.7e-8 and
  // not zero; half of it lies just past pi/2, so its tangent is about -22.9 million. Expected
  // values are the reference library's, so do not replace one by a more exactly rounded result.
  const Case cases[] = {
      {Fn::Sin, 0x1p-12f, 0x1p-12f},
      {Fn::Sin, 0x1.fffffep-13f, 0x1.fffffep-13f},
      {Fn::Sin, 0x1.921fb4p-1f, 0x1.6a09e6p-1f},
      {Fn::Sin, 0x1.921fb6p-1f, 0x1.6a09e6p-1f},
      {Fn::Sin, 0x1.921fb6p+0f, 0x1p+0f},
      {Fn::Sin, 0x1.921fb6p+1f, -0x1.777a5cp-24f},
      {Fn::Sin, -0x1.921fb6p+1f, 0x1.777a5cp-24f},
      {Fn::Sin, 0x1.2d97c8p+2f, -0x1p+0f},
      {Fn::Sin, 0x1.dffffep+6f, 0x1.29450ep-1f},
      {Fn::Sin, 0x1p+7f, 0x1.712bdap-1f},
      {Fn::Sin, 0x1.77p+8f, -0x1.d36f2cp-1f},
      {Fn::Sin, 0x1.93e594p+99f, -0x1.95136p-1f},
      {Fn::Sin, 0x1.fffffep+127f, -0x1.0b3366p-1f},
      {Fn::Sin, -0x1.484e22p-5f, -0x1.4837a4p-5f},
      {Fn::Sin, 0x1.73c18p-1f, 0x1.53f0f4p-1f},
      {Fn::Sin, 0x1.241fd2p+4f, -0x1.1d9de4p-1f},
      {Fn::Sin, 0x1.a381cp+7f, 0x1.56b0cap-1f},
      {Fn::Sin, 0x1.113f6p+11f, -0x1.136fdp-1f},
      {Fn::Sin, 0x1.9e6f6cp-3f, 0x1.9b9ccep-3f},
      {Fn::Sin, 0x1.0d11dep+2f, -0x1.bf4d0ep-1f},
      {Fn::Sin, 0x1.9904e4p+5f, 0x1.84a6b8p-1f},
      {Fn::Sin, 0x1.cd0042p+8f, 0x1.73eea4p-1f},
      {Fn::Sin, 0x1.00dc4p+17f, -0x1.8137aep-1f},
      {Fn::Sin, 0x1p-149f, 0x1p-149f},
      // Where evaluating without fused multiply-adds gives another last bit.
      {Fn::Sin, 0x1.ab6152p+5f, -0x1.fa1152p-7f},
      {Fn::Sin, 0x1.46b80ep+6f, -0x1.b54768p-10f},
      {Fn::Sin, 0x1.46ba88p+6f, 0x1.897112p-11f},
      {Fn::Sin, 0x1.52e6cp+6f, 0x1.8f6114p-4f},
      {Fn::Sin, 0x1.9eb0a8p+6f, 0x1.5dcc9cp-15f},
      {Fn::Sin, 0x1.d0f4aap+6f, -0x1.a44af8p-20f},
      {Fn::Cos, 0x1p-12f, 0x1p+0f},
      {Fn::Cos, 0x1.fffffep-13f, 0x1p+0f},
      {Fn::Cos, 0x1.921fb4p-1f, 0x1.6a09e8p-1f},
      {Fn::Cos, 0x1.921fb6p-1f, 0x1.6a09e6p-1f},
      {Fn::Cos, 0x1.921fb6p+0f, -0x1.777a5cp-25f},
      {Fn::Cos, 0x1.921fb6p+1f, -0x1p+0f},
      {Fn::Cos, -0x1.921fb6p+1f, -0x1p+0f},
      {Fn::Cos, 0x1.2d97c8p+2f, 0x1.99bc5cp-27f},
      {Fn::Cos, 0x1.dffffep+6f, 0x1.a0dce8p-1f},
      {Fn::Cos, 0x1p+7f, -0x1.62c33ep-1f},
      {Fn::Cos, 0x1.77p+8f, -0x1.a1d90cp-2f},
      {Fn::Cos, 0x1.93e594p+99f, -0x1.392444p-1f},
      {Fn::Cos, 0x1.fffffep+127f, 0x1.b4bf2cp-1f},
      {Fn::Cos, -0x1.484e22p-5f, 0x1.ff96c2p-1f},
      {Fn::Cos, 0x1.73c18p-1f, 0x1.7edce4p-1f},
      {Fn::Cos, 0x1.241fd2p+4f, 0x1.a8ee8cp-1f},
      {Fn::Cos, 0x1.a381cp+7f, -0x1.7c676ap-1f},
      {Fn::Cos, 0x1.113f6p+11f, 0x1.af999ap-1f},
      {Fn::Cos, 0x1.9e6f6cp-3f, 0x1.f58d74p-1f},
      {Fn::Cos, 0x1.0d11dep+2f, -0x1.f242a2p-2f},
      {Fn::Cos, 0x1.9904e4p+5f, 0x1.4d4edap-1f},
      {Fn::Cos, 0x1.cd0042p+8f, -0x1.5fddfap-1f},
      {Fn::Cos, 0x1.00dc4p+17f, 0x1.514548p-1f},
      {Fn::Cos, 0x1p-149f, 0x1p+0f},
      // Where evaluating without fused multiply-adds gives another last bit.
      {Fn::Cos, 0x1.1475b6p+4f, -0x1.69eeep-16f},
      {Fn::Cos, 0x1.78edb2p+4f, -0x1.007ed6p-8f},
      {Fn::Cos, 0x1.05d696p+5f, 0x1.0439c4p-2f},
      {Fn::Cos, 0x1.d0f4aap+5f, -0x1.a44af8p-21f},
      {Fn::Cos, 0x1.019c5p+6f, 0x1.fbace4p-22f},
      {Fn::Cos, 0x1.0e1c8p+6f, -0x1.0cd988p-6f},
      {Fn::Cos, 0x1.8abf54p+6f, -0x1.1469a2p-2f},
      {Fn::Cos, 0x1.b1a47cp+6f, -0x1.a4bd5p-6f},
      {Fn::Tan, 0x1.921fb4p-1f, 0x1.fffffep-1f},
      {Fn::Tan, 0x1.921fb6p-1f, 0x1p+0f},
      {Fn::Tan, 0x1.59428p-1f, 0x1.994278p-1f},
      {Fn::Tan, 0x1.59427ep-1f, 0x1.994276p-1f},
      {Fn::Tan, 0x1p-13f, 0x1p-13f},
      {Fn::Tan, 0x1.fffffep-14f, 0x1.fffffep-14f},
      {Fn::Tan, 0x1.921fb6p+0f, -0x1.5d1496p+24f},
      {Fn::Tan, -0x1.921fb6p+0f, 0x1.5d1496p+24f},
      {Fn::Tan, 0x1.d94e72p-5f, 0x1.d9d574p-5f},
      {Fn::Tan, 0x1.049698p-1f, 0x1.1db1a8p-1f},
      {Fn::Tan, 0x1.71d29p-1f, 0x1.c327b8p-1f},
      {Fn::Tan, 0x1.06225ep+1f, -0x1.ef32ap+0f},
      {Fn::Tan, 0x1.f08d8ap+1f, 0x1.d15f3cp-1f},
      {Fn::Tan, 0x1.1bfafcp+3f, -0x1.3a2f52p-1f},
      {Fn::Tan, 0x1p+7f, -0x1.0a65bcp+0f},
      {Fn::Tan, 0x1.93e594p+99f, 0x1.4b2876p+0f},
      {Fn::Tan, -0x1.5bd5b6p+8f, 0x1.36ec56p+0f},
      {Fn::Tan, 0x1.fffffep+127f, -0x1.393d94p-1f},
      {Fn::Atan, 0x1p-29f, 0x1p-29f},
      {Fn::Atan, 0x1.fffffep-30f, 0x1.fffffep-30f},
      {Fn::Atan, 0x1.cp-2f, 0x1.a64eecp-2f},
      {Fn::Atan, 0x1.bffffep-2f, 0x1.a64eeap-2f},
      {Fn::Atan, 0x1.6p-1f, 0x1.345f02p-1f},
      {Fn::Atan, 0x1.5ffffep-1f, 0x1.345fp-1f},
      {Fn::Atan, 0x1.3p+0f, 0x1.bde70ep-1f},
      {Fn::Atan, 0x1.2ffffep+0f, 0x1.bde70cp-1f},
      {Fn::Atan, 0x1.38p+1f, 0x1.2e7572p+0f},
      {Fn::Atan, 0x1.37fffep+1f, 0x1.2e7572p+0f},
      {Fn::Atan, 0x1p+25f, 0x1.921fb6p+0f},
      {Fn::Atan, 0x1.fffffep+24f, 0x1.921fb4p+0f},
      {Fn::Atan, -0x1.a0587p-6f, -0x1.a0418p-6f},
      {Fn::Atan, 0x1.31c7c2p-1f, 0x1.13a64cp-1f},
      {Fn::Atan, -0x1.e081bcp-1f, -0x1.81e21p-1f},
      {Fn::Atan, 0x1.376f46p+1f, 0x1.2e4bbp+0f},
      {Fn::Atan, 0x1.754d46p+1f, 0x1.3d8fa4p+0f},
      {Fn::Atan, 0x1.d19e8ap+1f, 0x1.4d71fcp+0f},
      {Fn::Atan, kInf, 0x1.921fb6p+0f},
      {Fn::Atan, -kInf, -0x1.921fb6p+0f},
      {Fn::Asin, 0x1p+0f, 0x1.921fb6p+0f},
      {Fn::Asin, -0x1p+0f, -0x1.921fb6p+0f},
      {Fn::Asin, 0x1p-1f, 0x1.0c1524p-1f},
      {Fn::Asin, 0x1.fffffep-2f, 0x1.0c1522p-1f},
      {Fn::Asin, 0x1.f33334p-1f, 0x1.58c2b8p+0f},
      {Fn::Asin, 0x1.f33332p-1f, 0x1.58c2b4p+0f},
      {Fn::Asin, 0x1p-27f, 0x1p-27f},
      {Fn::Asin, 0x1p-26f, 0x1p-26f},
      {Fn::Asin, 0x1.000002p-26f, 0x1.000002p-26f},
      {Fn::Asin, 0x1.fffffep-1f, 0x1.920914p+0f},
      {Fn::Asin, -0x1.fffffep-1f, -0x1.920914p+0f},
      {Fn::Asin, 0x1.9370e8p-8f, 0x1.93719p-8f},
      {Fn::Asin, 0x1.5fea78p-4f, 0x1.6059aep-4f},
      {Fn::Asin, 0x1.25d7b2p-3f, 0x1.26dc36p-3f},
      {Fn::Asin, 0x1.523c9cp-2f, 0x1.58b5ep-2f},
      {Fn::Asin, -0x1.17325ep-1f, -0x1.274c58p-1f},
      {Fn::Asin, 0x1.9a2e62p-1f, 0x1.dbbeb8p-1f},
      {Fn::Asin, 0x1.e24c42p-9f, 0x1.e24c8ap-9f},
      {Fn::Asin, 0x1.3ab2ecp-4f, 0x1.3b0264p-4f},
      {Fn::Asin, 0x1.6528e6p-3f, 0x1.66fed2p-3f},
      {Fn::Asin, -0x1.17c0cp-2f, -0x1.1b5afp-2f},
      {Fn::Asin, 0x1.63275p-2f, 0x1.6ab07ap-2f},
      {Fn::Asin, 0x1.bdc782p-2f, 0x1.cd375p-2f},
      {Fn::Asin, -0x1.8p-1f, -0x1.b23532p-1f},
      {Fn::Asin, 0x1p-149f, 0x1p-149f},
      {Fn::Acos, 0x1p+0f, 0x0p+0f},
      {Fn::Acos, -0x1p+0f, 0x1.921fb6p+1f},
      {Fn::Acos, 0x1p-1f, 0x1.0c1524p+0f},
      {Fn::Acos, 0x1.fffffep-2f, 0x1.0c1524p+0f},
      {Fn::Acos, 0x1.f33334p-1f, 0x1.cae7eep-3f},
      {Fn::Acos, 0x1.f33332p-1f, 0x1.cae812p-3f},
      {Fn::Acos, 0x1p-27f, 0x1.921fb6p+0f},
      {Fn::Acos, 0x1p-26f, 0x1.921fb6p+0f},
      {Fn::Acos, 0x1.000002p-26f, 0x1.921fb6p+0f},
      {Fn::Acos, 0x1.fffffep-1f, 0x1.6a09e6p-12f},
      {Fn::Acos, -0x1.fffffep-1f, 0x1.921464p+1f},
      {Fn::Acos, 0x1.9370e8p-8f, 0x1.908c44p+0f},
      {Fn::Acos, 0x1.5fea78p-4f, 0x1.7c1a1ap+0f},
      {Fn::Acos, 0x1.25d7b2p-3f, 0x1.6d442ep+0f},
      {Fn::Acos, 0x1.523c9cp-2f, 0x1.3bf23ep+0f},
      {Fn::Acos, -0x1.17325ep-1f, 0x1.12e2fp+1f},
      {Fn::Acos, 0x1.9a2e62p-1f, 0x1.4880b2p-1f},
      {Fn::Acos, 0x1.e24c42p-9f, 0x1.912e9p+0f},
      {Fn::Acos, 0x1.3ab2ecp-4f, 0x1.7e6f9p+0f},
      {Fn::Acos, 0x1.6528e6p-3f, 0x1.653fdcp+0f},
      {Fn::Acos, -0x1.17c0cp-2f, 0x1.d8f672p+0f},
      {Fn::Acos, 0x1.63275p-2f, 0x1.377398p+0f},
      {Fn::Acos, 0x1.bdc782p-2f, 0x1.1ed1ep+0f},
      {Fn::Acos, -0x1.8p-1f, 0x1.359d28p+1f},
      {Fn::Acos, 0x1p-149f, 0x1.921fb6p+0f},
  };
  for (const Case& c : cases) {
    const float got = Call(c.fn, c.x);
    // The values are compared as bits but printed as hexadecimal floats, so a miss in the last bit
    // is visible in the message and can be set beside the table row.
    EXPECT_EQ(Bits(got), Bits(c.expected)) << Name(c.fn) << "(" << std::hexfloat << c.x << ") = " << got << ", want "
                                           << c.expected;
    // The combined function could take a different path from the single ones, so it is held to the
    // same bits. One row checks only the half it has a value for; many arguments stand in both the
    // sine and the cosine rows, and for those both halves are checked.
    if (c.fn == Fn::Sin || c.fn == Fn::Cos) {
      // Neither has a starting value: FloatSinCos must write the one that is read below.
      float s, co;
      FloatSinCos(c.x, &s, &co);
      EXPECT_EQ(Bits(c.fn == Fn::Sin ? s : co), Bits(c.expected)) << "sincos(" << std::hexfloat << c.x << ")";
    }
  }
}

// Comparing bits matters most here, as several rows differ only in the sign of a zero. With y = +0
// and x = -0 the result is pi, with both -0 it is -pi, and with y = -0 and x = +0 it is -0, which
// == could not tell from +0.
TEST(FloatTrigTest, Atan2GivesTheReferenceBitsOnEveryEdge) {
  struct Case {
    // The order is y, then x, as in the call: {1, 0} is the point straight up and gives pi/2,
    // while swapped it would give 0. Infinities act as diagonals, so {inf, -inf} gives 3pi/4. The
    // last row divides the smallest subnormal by itself and wants pi/4, which fails if subnormals
    // are flushed to zero.
    float y, x, expected;
  };
  // Signed zeros and infinities in each quadrant, x == 1, ratios past 2^60 either way,
  // ratios on atan's range boundaries.
  const Case cases[] = {
      {0x0p+0f, 0x0p+0f, 0x0p+0f},
      {-0x0p+0f, 0x0p+0f, -0x0p+0f},
      {0x0p+0f, -0x0p+0f, 0x1.921fb6p+1f},
      {-0x0p+0f, -0x0p+0f, -0x1.921fb6p+1f},
      {0x1p+0f, 0x0p+0f, 0x1.921fb6p+0f},
      {-0x1p+0f, -0x0p+0f, -0x1.921fb6p+0f},
      {kInf, kInf, 0x1.921fb6p-1f},
      {-kInf, kInf, -0x1.921fb6p-1f},
      {kInf, -kInf, 0x1.2d97c8p+1f},
      {-kInf, -kInf, -0x1.2d97c8p+1f},
      {0x1.8p+1f, kInf, 0x0p+0f},
      {-0x1.8p+1f, kInf, -0x0p+0f},
      {0x1.8p+1f, -kInf, 0x1.921fb6p+1f},
      {-0x1.8p+1f, -kInf, -0x1.921fb6p+1f},
      {kInf, 0x1p+1f, 0x1.921fb6p+0f},
      {0x1.8p+0f, 0x1p+0f, 0x1.f730bep-1f},
      {0x1.93e594p+99f, 0x1.4484cp-100f, 0x1.921fb6p+0f},
      {-0x1.4484cp-100f, -0x1.93e594p+99f, -0x1.921fb6p+1f},
      {0x1.4484cp-100f, -0x1.93e594p+99f, 0x1.921fb6p+1f},
      {0x1.31c7c2p-1f, 0x1p+0f, 0x1.13a64cp-1f},
      {0x1p+1f, -0x1.8p+1f, 0x1.46dc0ap+1f},
      {-0x1p+1f, -0x1.8p+1f, -0x1.46dc0ap+1f},
      {-0x1p-2f, 0x1p+2f, -0x1.ff55bcp-5f},
      {0x1.4p+0f, 0x1.cp+0f, 0x1.3d9158p-1f},
      {-0x1.cp+2f, 0x1.6p+3f, -0x1.222a54p-1f},
      {0x1p-149f, 0x1p-149f, 0x1.921fb6p-1f},
  };
  for (const Case& c : cases) {
    // Where x is 1 the result should be plain atan of y: the row with y = 0x1.31c7c2p-1 expects
    // the same bits as the atan row for that argument in the first table.
    const float got = FloatAtan2(c.y, c.x);
    EXPECT_EQ(Bits(got), Bits(c.expected)) << "atan2(" << std::hexfloat << c.y << ", " << c.x << ") = " << got
                                           << ", want " << c.expected;
  }
}

// NaN has many bit patterns and is unequal even to itself, so neither Bits nor EXPECT_EQ with a
// NaN would serve here. The test asks only that the result is some NaN, whatever its sign or
// payload.
TEST(FloatTrigTest, NanAndDomainErrorsGiveNan) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An infinite angle has no sine, cosine or tangent. The largest finite float still has one, and
  // the first table holds its values.
  for (float x : {kInf, -kInf, nan}) {
    EXPECT_TRUE(std::isnan(FloatSin(x))) << x;
    EXPECT_TRUE(std::isnan(FloatCos(x))) << x;
    EXPECT_TRUE(std::isnan(FloatTan(x))) << x;
  }
  // 0x1.000002p+0 is the very next float above 1, the smallest step out of the domain. Exactly 1
  // and -1 are still valid and have rows in the first table, so the limit is pinned from both
  // sides.
  for (float x : {0x1.000002p+0f, -0x1.000002p+0f, 2.0f, -kInf, nan}) {
    EXPECT_TRUE(std::isnan(FloatAsin(x))) << x;
    EXPECT_TRUE(std::isnan(FloatAcos(x))) << x;
  }
  // Atan accepts every number, and its infinities give plus or minus pi/2 in the first table, so
  // NaN is the only input left to test.
  EXPECT_TRUE(std::isnan(FloatAtan(nan)));
  // NaN is tried in each position with an ordinary 1 in the other, so a shortcut taken for one
  // argument cannot hide a NaN in the other.
  EXPECT_TRUE(std::isnan(FloatAtan2(nan, 1.0f)));
  EXPECT_TRUE(std::isnan(FloatAtan2(1.0f, nan)));
}

}  // namespace
}  // namespace gl
