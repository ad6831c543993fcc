// Compares the game's float trigonometry with this machine's C library: every one of the 2^32
// float inputs for sin, cos, sincos, tan, atan, asin and acos, and for atan2 a structured set
// (signed zeros, infinities, NaN, powers of two, neighbours of 1, pairs whose ratio is near each
// range boundary of atan) plus random pairs. Prints the mismatches per function and exits 1 on any.
// NaN results match any NaN (which NaN a library returns is not part of the result).
// Takes about a minute on 11 cores; run it after touching platform/float_trig.cpp.
// Usage: float_trig_check [--random N] [function ...]
#include <sched.h>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/float_trig.h"

namespace {

std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}
float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || Bits(a) == Bits(b); }

// Through volatile pointers, so the compiler calls the library and folds nothing.
float (*volatile libSin)(float) = ::sinf;
float (*volatile libCos)(float) = ::cosf;
void (*volatile libSinCos)(float, float*, float*) = ::sincosf;
float (*volatile libTan)(float) = ::tanf;
float (*volatile libAtan)(float) = ::atanf;
float (*volatile libAsin)(float) = ::asinf;
float (*volatile libAcos)(float) = ::acosf;
float (*volatile libAtan2)(float, float) = ::atan2f;

struct Unary {
  const char* name;
  float (*ours)(float);
  float (*volatile* lib)(float);
};

int Threads() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

// Runs body(first, last) over [0, 2^32) in slices on every allowed core; sums what it returns.
template <typename Body>
std::uint64_t EveryFloat(Body body) {
  constexpr std::uint64_t kSlice = 1u << 22;
  std::atomic<std::uint64_t> next{0}, total{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < Threads(); ++t) {
    pool.emplace_back([&] {
      for (;;) {
        const std::uint64_t first = next.fetch_add(kSlice);
        if (first >= (1ULL << 32)) return;
        total += body(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first + kSlice - 1));
      }
    });
  }
  for (auto& t : pool) t.join();
  return total;
}

std::atomic<int> printed{0};
void Report(const char* name, float x, float y, float ours, float lib) {
  if (printed.fetch_add(1) < 20)
    std::printf("  %s(%a%s%a): ours %a (0x%08x), library %a (0x%08x)\n", name, x, std::isnan(y) ? "" : ", ",
                std::isnan(y) ? 0.0f : y, ours, Bits(ours), lib, Bits(lib));
}

std::uint64_t CheckUnary(const Unary& f) {
  return EveryFloat([&](std::uint32_t first, std::uint32_t last) {
    std::uint64_t bad = 0;
    for (std::uint64_t b = first; b <= last; ++b) {
      const float x = FromBits(static_cast<std::uint32_t>(b));
      const float ours = f.ours(x), lib = (*f.lib)(x);
      if (!Same(ours, lib)) {
        ++bad;
        Report(f.name, x, NAN, ours, lib);
      }
    }
    return bad;
  });
}

std::uint64_t CheckSinCos() {
  return EveryFloat([](std::uint32_t first, std::uint32_t last) {
    std::uint64_t bad = 0;
    for (std::uint64_t b = first; b <= last; ++b) {
      const float x = FromBits(static_cast<std::uint32_t>(b));
      float s, c, ls, lc;
      gl::FloatSinCos(x, &s, &c);
      libSinCos(x, &ls, &lc);
      if (!Same(s, ls) || !Same(c, lc)) {
        ++bad;
        Report("sincos", x, NAN, Same(s, ls) ? c : s, Same(s, ls) ? lc : ls);
      }
    }
    return bad;
  });
}

std::uint64_t CheckAtan2(std::uint64_t randomPairs, std::uint64_t* checked) {
  std::vector<float> special = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1.0f, -1.0f, FLT_MIN, -FLT_MIN, FLT_MAX,
                                -FLT_MAX, 0x1p-149f, -0x1p-149f};
  for (int e = -149; e <= 127; ++e) {
    for (float m : {1.0f, 1.5f, 1.9999999f}) {
      special.push_back(std::ldexp(m, e));
      special.push_back(-std::ldexp(m, e));
    }
  }
  for (int k = 1; k <= 64; ++k) {
    special.push_back(FromBits(Bits(1.0f) + static_cast<std::uint32_t>(k)));
    special.push_back(FromBits(Bits(1.0f) - static_cast<std::uint32_t>(k)));
  }
  std::uint64_t bad = 0, count = 0;
  auto one = [&](float y, float x) {
    ++count;
    const float ours = gl::FloatAtan2(y, x), lib = libAtan2(y, x);
    if (!Same(ours, lib)) {
      ++bad;
      Report("atan2", y, x, ours, lib);
    }
  };
  for (float y : special)
    for (float x : special) one(y, x);
  // Ratios next to atan's range boundaries (7/16, 11/16, 19/16, 39/16) and the 2^60 cut-off.
  std::mt19937_64 rng(20270103);
  std::uniform_real_distribution<float> scale(-30.0f, 30.0f);
  for (double edge : {7.0 / 16, 11.0 / 16, 19.0 / 16, 39.0 / 16, 0x1p60, 0x1p-60, 0x1p25}) {
    for (int i = 0; i < 20000; ++i) {
      const float x = std::ldexp(1.0f + static_cast<float>(rng() % 8388608) / 8388608.0f, static_cast<int>(scale(rng)));
      const float y = FromBits(Bits(static_cast<float>(x * edge)) + static_cast<std::uint32_t>(rng() % 9) - 4);
      for (float sy : {y, -y})
        for (float sx : {x, -x}) one(sy, sx);
    }
  }
  *checked = count;
  std::atomic<std::uint64_t> randomBad{0};
  std::vector<std::thread> pool;
  const int threads = Threads();
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      std::mt19937_64 r(1000 + static_cast<std::uint64_t>(t));
      std::uint64_t mine = 0;
      for (std::uint64_t i = t; i < randomPairs; i += static_cast<std::uint64_t>(threads)) {
        const std::uint64_t bits = r();
        float y = FromBits(static_cast<std::uint32_t>(bits)), x = FromBits(static_cast<std::uint32_t>(bits >> 32));
        // Half the pairs within 2^12 of each other in size: where atan itself is exercised.
        if (i & 1) x = FromBits((Bits(x) & 0x80000000u) | ((Bits(y) & 0x7fffffffu) + static_cast<std::uint32_t>(r() % (24u << 23)) - (12u << 23)));
        const float ours = gl::FloatAtan2(y, x), lib = libAtan2(y, x);
        if (!Same(ours, lib)) {
          ++mine;
          Report("atan2", y, x, ours, lib);
        }
      }
      randomBad += mine;
    });
  }
  for (auto& t : pool) t.join();
  *checked += randomPairs;
  return bad + randomBad;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t randomPairs = 1ULL << 30;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc) {
      randomPairs = std::strtoull(argv[++i], nullptr, 10);
    } else {
      only.emplace_back(argv[i]);
    }
  }
  auto wanted = [&](const char* name) {
    if (only.empty()) return true;
    for (const auto& o : only)
      if (o == name) return true;
    return false;
  };
  const Unary unary[] = {{"sin", gl::FloatSin, &libSin},   {"cos", gl::FloatCos, &libCos},
                         {"tan", gl::FloatTan, &libTan},   {"atan", gl::FloatAtan, &libAtan},
                         {"asin", gl::FloatAsin, &libAsin}, {"acos", gl::FloatAcos, &libAcos}};
  std::uint64_t failures = 0;
  for (const Unary& f : unary) {
    if (!wanted(f.name)) continue;
    const std::uint64_t bad = CheckUnary(f);
    std::printf("%-7s 4294967296 inputs, %llu mismatches\n", f.name, static_cast<unsigned long long>(bad));
    failures += bad;
  }
  if (wanted("sincos")) {
    const std::uint64_t bad = CheckSinCos();
    std::printf("%-7s 4294967296 inputs, %llu mismatches\n", "sincos", static_cast<unsigned long long>(bad));
    failures += bad;
  }
  if (wanted("atan2")) {
    std::uint64_t checked = 0;
    const std::uint64_t bad = CheckAtan2(randomPairs, &checked);
    std::printf("%-7s %llu pairs, %llu mismatches\n", "atan2", static_cast<unsigned long long>(checked),
                static_cast<unsigned long long>(bad));
    failures += bad;
  }
  return failures == 0 ? 0 : 1;
}
