#include "platform/float_trig.h"

// Every operation below is written out as the reference library performs it: sin and cos
// evaluate in double with fused multiply-adds where that library fuses (std::fma, exact in
// every build); tan, atan, atan2, asin and acos are the classic single-precision routines,
// float operations in a fixed order. This file is compiled with -ffp-contract=off so the
// compiler adds no fusing of its own. tests/platform/float_trig_test.cpp holds the hard cases;
// bench/float_trig_check.cpp compares every float input with the C library.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace gl {
namespace {

float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}
// The top 12 bits of |x| (exponent and the first mantissa bits): the range tests of sin and cos.
std::uint32_t AbsTop12(float x) { return (Bits(x) >> 20) & 0x7ff; }
float Nan() { return std::numeric_limits<float>::quiet_NaN(); }

// ---- sin and cos: evaluated in double ----

struct SinCosTable {
  double sign[4];  // the sign of the sine in each quadrant
  double hpiInv;   // 2/pi * 2^24
  double hpi;      // pi/2
  double c0, c1, s1, c2, s2, c3, s3, c4;
};

// [0] for quadrants 0 and 1, [1] (the coefficients negated where cos and sin change sign)
// for quadrants 2 and 3.
constexpr SinCosTable kSinCos[2] = {
    {{1.0, -1.0, -1.0, 1.0},
     0x1.45f306dc9c883p+23,
     0x1.921fb54442d18p+0,
     0x1p0,
     -0x1.ffffffd0c621cp-2,
     -0x1.555545995a603p-3,
     0x1.55553e1068f19p-5,
     0x1.1107605230bc4p-7,
     -0x1.6c087e89a359dp-10,
     -0x1.994eb3774cf24p-13,
     0x1.99343027bf8c3p-16},
    {{1.0, -1.0, -1.0, 1.0},
     0x1.45f306dc9c883p+23,
     0x1.921fb54442d18p+0,
     -0x1p0,
     0x1.ffffffd0c621cp-2,
     -0x1.555545995a603p-3,
     -0x1.55553e1068f19p-5,
     0x1.1107605230bc4p-7,
     0x1.6c087e89a359dp-10,
     -0x1.994eb3774cf24p-13,
     -0x1.99343027bf8c3p-16},
};

// 4/pi in 32-bit words, shifted by a byte at a time, for the reduction of large arguments.
constexpr std::uint32_t kInvPio4[24] = {
    0xa2,       0xa2f9,     0xa2f983,   0xa2f9836e, 0xf9836e4e, 0x836e4e44, 0x6e4e4415, 0x4e441529,
    0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1, 0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0,
    0x34ddc0db, 0xddc0db62, 0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041,
};
constexpr double kPi63 = 0x1.921fb54442d18p-62;  // pi/4 * 2^-61 (scales the fixed-point remainder)

constexpr std::uint32_t kTop12Pio4 = 0x3f4;   // |x| < pi/4
constexpr std::uint32_t kTop12Tiny = 0x397;   // |x| < 2^-12
constexpr std::uint32_t kTop12Big = 0x42f;    // |x| < 120
constexpr std::uint32_t kTop12Inf = 0x7f8;

// sin (odd n == false) or cos (odd) of the reduced x, x2 = x*x.
float SinCosPoly(double x, double x2, const SinCosTable& p, bool cosine) {
  if (!cosine) {
    const double x3 = x * x2;
    const double s1 = std::fma(x2, p.s3, p.s2);
    const double x5 = x3 * x2;
    const double s = std::fma(x3, p.s1, x);
    return static_cast<float>(std::fma(s1, x5, s));
  }
  const double x4 = x2 * x2;
  const double c2 = std::fma(x2, p.c4, p.c3);
  const double c1 = std::fma(x2, p.c1, p.c0);
  const double x6 = x4 * x2;
  const double c = std::fma(x4, p.c2, c1);
  return static_cast<float>(std::fma(c2, x6, c));
}

// x - n*pi/2 for |x| < 120 (fused, as sin and cos compute it); n in quadrants.
double ReduceFastFused(double x, int* n) {
  const double r = x * kSinCos[0].hpiInv;
  *n = (static_cast<std::int32_t>(r) + 0x800000) >> 24;
  return std::fma(-static_cast<double>(*n), kSinCos[0].hpi, x);
}

// The same reduction with a separate multiply and subtract, as tan computes it.
double ReduceFastPlain(double x, int* n) {
  const double r = x * kSinCos[0].hpiInv;
  *n = (static_cast<std::int32_t>(r) + 0x800000) >> 24;
  const double step = static_cast<double>(*n) * kSinCos[0].hpi;
  return x - step;
}

// |x| reduced by multiples of pi/2 in fixed point, for |x| >= 120 (finite). The sign of x is
// not applied; n is the quadrant of |x|.
double ReduceLarge(std::uint32_t xi, int* n) {
  const std::uint32_t* arr = &kInvPio4[(xi >> 26) & 15];
  const int shift = static_cast<int>((xi >> 23) & 7);
  xi = (xi & 0x7fffff) | 0x800000;
  xi <<= shift;
  std::uint64_t res0 = static_cast<std::uint32_t>(xi * arr[0]);
  const std::uint64_t res1 = static_cast<std::uint64_t>(xi) * arr[4];
  const std::uint64_t res2 = static_cast<std::uint64_t>(xi) * arr[8];
  res0 = (res2 >> 32) | (res0 << 32);
  res0 += res1;
  const std::uint64_t q = (res0 + (1ULL << 61)) >> 62;
  res0 -= q << 62;
  *n = static_cast<int>(q);
  return static_cast<double>(static_cast<std::int64_t>(res0)) * kPi63;
}

// ---- tan: the single-precision kernel on [-pi/4, pi/4]; x + y is the reduced argument,
// odd == -1 asks for -1/tan ----

float TanKernel(float x, float y, int odd) {
  constexpr float kPio4 = 0x1.921fb4p-1f, kPio4Lo = 0x1.4442d0p-25f;
  constexpr float T[13] = {0x1.555556p-2f,  0x1.111112p-3f,  0x1.ba1ba2p-5f,  0x1.664f48p-6f,  0x1.226e3ep-7f,
                           0x1.d6d22cp-9f,  0x1.7dbc90p-10f, 0x1.344d90p-11f, 0x1.026f72p-12f, 0x1.47e88ap-14f,
                           0x1.2b80f4p-14f, -0x1.375cbep-16f, 0x1.b2a708p-16f};
  const std::int32_t hx = static_cast<std::int32_t>(Bits(x));
  const std::int32_t ix = hx & 0x7fffffff;
  if (ix < 0x39000000) {  // |x| < 2^-13
    if ((ix | (odd + 1)) == 0) return 1.0f / std::fabs(x);
    if (odd == 1) return x;
    return -1.0f / x;
  }
  const bool big = ix >= 0x3f2ca140;  // |x| >= 0.6744
  if (big) {
    if (hx < 0) {
      x = -x;
      y = -y;
    }
    const float z = kPio4 - x;
    const float w = kPio4Lo - y;
    x = z + w;
    y = 0.0f;
    if (std::fabs(x) < 0x1p-13f) {
      const int sign = 1 - ((hx >> 30) & 2);
      return static_cast<float>(sign * odd) * (1.0f - static_cast<float>(2 * odd) * x);
    }
  }
  const float z = x * x;
  float w = z * z;
  float r = T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * (T[9] + w * T[11]))));
  float v = z * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * (T[10] + w * T[12])))));
  const float s = z * x;
  r = y + z * (s * (r + v) + y);
  r += T[0] * s;
  w = x + r;
  if (big) {
    v = static_cast<float>(odd);
    const float sign = static_cast<float>(1 - ((hx >> 30) & 2));
    return sign * (v - 2.0f * (x - (w * w / (w + v) - r)));
  }
  if (odd == 1) return w;
  // -1/(x + r), computed in two parts so the error stays small
  const float zh = FromBits(Bits(w) & 0xfffff000);
  v = r - (zh - x);
  const float a = -1.0f / w;
  const float t = FromBits(Bits(a) & 0xfffff000);
  const float sum = 1.0f + t * zh;
  return t + a * (sum + t * v);
}

// ---- acos and asin: the polynomials of the classic single-precision routines ----

float AcosRatio(float z) {
  constexpr float pS0 = 0x1.555556p-3f, pS1 = -0x1.4d6120p-2f, pS2 = 0x1.9c1550p-3f, pS3 = -0x1.48228cp-5f,
                  pS4 = 0x1.9efe08p-11f, pS5 = 0x1.23de10p-15f;
  constexpr float qS1 = -0x1.33a272p+1f, qS2 = 0x1.02ae5ap+1f, qS3 = -0x1.6066c2p-1f, qS4 = 0x1.3b8c5cp-4f;
  const float p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
  const float q = 1.0f + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
  return p / q;
}

float AsinPoly(float t) {
  constexpr float p0 = 0x1.5555c8p-3f, p1 = 0x1.3301e4p-4f, p2 = 0x1.747e4ap-5f, p3 = 0x1.8c283cp-6f,
                  p4 = 0x1.596d28p-5f;
  return t * (p0 + t * (p1 + t * (p2 + t * (p3 + t * p4))));
}

}  // namespace

float FloatSin(float y) {
  double x = y;
  const std::uint32_t top = AbsTop12(y);
  if (top < kTop12Pio4) {
    if (top < kTop12Tiny) return y;
    return SinCosPoly(x, x * x, kSinCos[0], false);
  }
  if (top < kTop12Big) {
    int n;
    x = ReduceFastFused(x, &n);
    const double s = kSinCos[0].sign[n & 3];
    const SinCosTable& p = kSinCos[(n & 2) ? 1 : 0];
    return SinCosPoly(x * s, x * x, p, (n & 1) != 0);
  }
  if (top < kTop12Inf) {
    const std::uint32_t xi = Bits(y);
    const int sign = static_cast<int>(xi >> 31);
    int n;
    x = ReduceLarge(xi, &n);
    const double s = kSinCos[0].sign[(n + sign) & 3];
    const SinCosTable& p = kSinCos[((n + sign) & 2) ? 1 : 0];
    return SinCosPoly(x * s, x * x, p, (n & 1) != 0);
  }
  return Nan();
}

float FloatCos(float y) {
  double x = y;
  const std::uint32_t top = AbsTop12(y);
  if (top < kTop12Pio4) {
    if (top < kTop12Tiny) return 1.0f;
    return SinCosPoly(x, x * x, kSinCos[0], true);
  }
  if (top < kTop12Big) {
    int n;
    x = ReduceFastFused(x, &n);
    const double s = kSinCos[0].sign[n & 3];
    const SinCosTable& p = kSinCos[(n & 2) ? 1 : 0];
    return SinCosPoly(x * s, x * x, p, (n & 1) == 0);
  }
  if (top < kTop12Inf) {
    const std::uint32_t xi = Bits(y);
    const int sign = static_cast<int>(xi >> 31);
    int n;
    x = ReduceLarge(xi, &n);
    const double s = kSinCos[0].sign[(n + sign) & 3];
    const SinCosTable& p = kSinCos[((n + sign) & 2) ? 1 : 0];
    return SinCosPoly(x * s, x * x, p, (n & 1) == 0);
  }
  return Nan();
}

void FloatSinCos(float x, float* sine, float* cosine) {
  *sine = FloatSin(x);
  *cosine = FloatCos(x);
}

float FloatTan(float y) {
  const std::uint32_t ix = Bits(y) & 0x7fffffff;
  if (ix <= 0x3f490fda) return TanKernel(y, 0.0f, 1);  // |y| <= pi/4
  if (ix > 0x7f7fffff) return Nan();
  double x = y;
  int n;
  if (AbsTop12(y) < kTop12Big) {
    x = ReduceFastPlain(x, &n);
  } else {
    x = ReduceLarge(Bits(y), &n);
    if (Bits(y) >> 31) x = -x;
  }
  const float hi = static_cast<float>(x);
  const float lo = static_cast<float>(x - static_cast<double>(hi));
  return TanKernel(hi, lo, 1 - ((n & 1) << 1));
}

float FloatAtan(float x) {
  constexpr float kAtanHi[4] = {0x1.dac670p-2f, 0x1.921fb4p-1f, 0x1.f730bcp-1f, 0x1.921fb4p+0f};
  constexpr float kAtanLo[4] = {0x1.586ed2p-28f, 0x1.4442d0p-25f, 0x1.281f68p-25f, 0x1.4442d0p-24f};
  constexpr float aT[11] = {0x1.555556p-2f,  -0x1.99999ap-3f, 0x1.24924ap-3f,  -0x1.c71c70p-4f,
                            0x1.745cdcp-4f,  -0x1.3b0f2ap-4f, 0x1.10d66ap-4f,  -0x1.dde2d6p-5f,
                            0x1.97b4b2p-5f,  -0x1.2b4442p-5f, 0x1.0ad3aep-6f};
  constexpr float kHuge = 0x1.93e594p+99f;
  const std::int32_t hx = static_cast<std::int32_t>(Bits(x));
  const std::int32_t ix = hx & 0x7fffffff;
  if (ix >= 0x4c000000) {  // |x| >= 2^25
    if (ix > 0x7f800000) return x + x;
    if (hx > 0) return kAtanHi[3] + kAtanLo[3];
    return -kAtanHi[3] - kAtanLo[3];
  }
  int id;
  if (ix < 0x3ee00000) {  // |x| < 0.4375
    if (ix < 0x31000000 && kHuge + x > 1.0f) return x;  // |x| < 2^-29
    id = -1;
  } else {
    x = std::fabs(x);
    if (ix < 0x3f980000) {    // |x| < 1.1875
      if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
        id = 0;
        x = (2.0f * x - 1.0f) / (2.0f + x);
      } else {  // 11/16 <= |x| < 19/16
        id = 1;
        x = (x - 1.0f) / (x + 1.0f);
      }
    } else if (ix < 0x401c0000) {  // |x| < 2.4375
      id = 2;
      x = (x - 1.5f) / (1.0f + 1.5f * x);
    } else {  // 2.4375 <= |x| < 2^25
      id = 3;
      x = -1.0f / x;
    }
  }
  const float z = x * x;
  const float w = z * z;
  const float s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  const float s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  const float r = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
  return hx < 0 ? -r : r;
}

float FloatAtan2(float y, float x) {
  constexpr float kTiny = 0x1.4484c0p-100f, kPi = 0x1.921fb6p+1f, kPiO2 = 0x1.921fb6p+0f,
                  kPiO4 = 0x1.921fb6p-1f, kPiLo = -0x1.777a5cp-24f;
  const std::int32_t hx = static_cast<std::int32_t>(Bits(x));
  const std::int32_t ix = hx & 0x7fffffff;
  const std::int32_t hy = static_cast<std::int32_t>(Bits(y));
  const std::int32_t iy = hy & 0x7fffffff;
  if (ix > 0x7f800000 || iy > 0x7f800000) return x + y;
  if (hx == 0x3f800000) return FloatAtan(y);  // x == 1
  const int m = static_cast<int>(((static_cast<std::uint32_t>(hy) >> 31) & 1) | ((hx >> 30) & 2));  // 2*sign(x) + sign(y)
  if (iy == 0) {
    switch (m) {
      case 0:
      case 1: return y;
      case 2: return kPi + kTiny;
      default: return -kPi - kTiny;
    }
  }
  if (ix == 0) return hy < 0 ? -kPiO2 - kTiny : kPiO2 + kTiny;
  if (ix == 0x7f800000) {
    if (iy == 0x7f800000) {
      switch (m) {
        case 0: return kPiO4 + kTiny;
        case 1: return -kPiO4 - kTiny;
        case 2: return 3.0f * kPiO4 + kTiny;
        default: return -3.0f * kPiO4 - kTiny;
      }
    }
    switch (m) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return kPi + kTiny;
      default: return -kPi - kTiny;
    }
  }
  if (iy == 0x7f800000) return hy < 0 ? -kPiO2 - kTiny : kPiO2 + kTiny;
  const std::int32_t k = (iy - ix) >> 23;
  float z;
  if (k > 60) {
    z = kPiO2 + 0.5f * kPiLo;  // |y/x| > 2^60
  } else if (hx < 0 && k < -60) {
    z = 0.0f;  // |y|/x < -2^60
  } else {
    z = FloatAtan(std::fabs(y / x));
  }
  switch (m) {
    case 0: return z;
    case 1: return -z;
    case 2: return kPi - (z - kPiLo);
    default: return (z - kPiLo) - kPi;
  }
}

float FloatAsin(float x) {
  constexpr float kPio2Hi = 0x1.921fb6p+0f, kPio2Lo = -0x1.777a5cp-25f, kPio4Hi = 0x1.921fb6p-1f;
  constexpr float kHuge = 0x1.93e594p+99f;
  const std::int32_t hx = static_cast<std::int32_t>(Bits(x));
  const std::int32_t ix = hx & 0x7fffffff;
  if (ix == 0x3f800000) return x * kPio2Hi + x * kPio2Lo;  // asin(+-1) = +-pi/2
  if (ix > 0x3f800000) return Nan();
  if (ix < 0x3f000000) {  // |x| < 0.5
    if (ix < 0x32000000) {
      if (kHuge + x > 1.0f) return x;
    } else {
      const float t = x * x;
      return x + x * AsinPoly(t);
    }
  }
  const float w = 1.0f - std::fabs(x);
  const float t = w * 0.5f;
  float p = AsinPoly(t);
  const float s = std::sqrt(t);
  float r;
  if (ix >= 0x3f79999a) {  // |x| > 0.975
    r = kPio2Hi - (2.0f * (s + s * p) - kPio2Lo);
  } else {
    const float sh = FromBits(Bits(s) & 0xfffff000);
    const float c = (t - sh * sh) / (s + sh);
    p = 2.0f * s * p - (kPio2Lo - 2.0f * c);
    const float q = kPio4Hi - 2.0f * sh;
    r = kPio4Hi - (p - q);
  }
  return hx > 0 ? r : -r;
}

float FloatAcos(float x) {
  constexpr float kPi = 0x1.921fb4p+1f, kPio2Hi = 0x1.921fb4p+0f, kPio2Lo = 0x1.4442d0p-24f;
  const std::int32_t hx = static_cast<std::int32_t>(Bits(x));
  const std::int32_t ix = hx & 0x7fffffff;
  if (ix == 0x3f800000) return hx > 0 ? 0.0f : kPi + 2.0f * kPio2Lo;  // acos(1) = 0, acos(-1) = pi
  if (ix > 0x3f800000) return Nan();
  if (ix < 0x3f000000) {                               // |x| < 0.5
    if (ix <= 0x32800000) return kPio2Hi + kPio2Lo;  // |x| <= 2^-26
    const float r = AcosRatio(x * x);
    return kPio2Hi - (x - (kPio2Lo - x * r));
  }
  if (hx < 0) {  // x <= -0.5
    const float z = (1.0f + x) * 0.5f;
    const float r = AcosRatio(z);
    const float s = std::sqrt(z);
    const float w = r * s - kPio2Lo;
    return kPi - 2.0f * (s + w);
  }
  const float z = (1.0f - x) * 0.5f;  // x >= 0.5
  const float s = std::sqrt(z);
  const float df = FromBits(Bits(s) & 0xfffff000);
  const float c = (z - df * df) / (s + df);
  const float r = AcosRatio(z);
  const float w = r * s + c;
  return 2.0f * (df + w);
}

}  // namespace gl

#ifdef __EMSCRIPTEN__
// The browser build's C library computes these differently; the game's versions replace them
// for every caller (our code, glm and the physics library), so a seed plays the same game there.
extern "C" {
float sinf(float x) { return gl::FloatSin(x); }
float cosf(float x) { return gl::FloatCos(x); }
void sincosf(float x, float* s, float* c) { gl::FloatSinCos(x, s, c); }
float tanf(float x) { return gl::FloatTan(x); }
float atanf(float x) { return gl::FloatAtan(x); }
float atan2f(float y, float x) { return gl::FloatAtan2(y, x); }
float asinf(float x) { return gl::FloatAsin(x); }
float acosf(float x) { return gl::FloatAcos(x); }
}
#endif
