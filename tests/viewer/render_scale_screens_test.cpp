// The run drawn at the lowest render scale looks like the run drawn at full resolution: the
// same stages at the same moments, compared patch by patch (the scene is softer, not moved,
// darkened or cut). The sun's shadow map shrinks with the scene, so a map read where it was
// not drawn shows as a dark or lit patch here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/math.h"
#include "viewer/render_scale.h"
#include "viewer/run_command.h"
#include "viewer/shot.h"

namespace gl {
namespace {

using test::Shot;

struct Moment {
  const char* name;
  int stage;
  double at;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class RenderScaleScreens : public ::testing::TestWithParam<Moment> {};

Shot ShootAt(const Moment& m, float scale, const std::filesystem::path& scratch) {
  char flags[96];
  std::snprintf(flags, sizeof flags, "--autoplay --stage %d --render-scale %g --at %g", m.stage, scale, m.at);
  return test::PlayShot("", flags, scratch / (std::string("scale-") + std::to_string(scale) + ".png"),
                        scratch / ("data" + std::to_string(scale)), scratch);
}

TEST_P(RenderScaleScreens, TheLowestScaleShowsTheSamePicture) {
  const Moment& m = GetParam();
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch(std::string("render-scale-") + m.name);
  const Shot full = ShootAt(m, 1.0f, scratch), low = ShootAt(m, RenderScale::kLowest, scratch);
  ASSERT_EQ(full.width, low.width);
  ASSERT_EQ(full.height, low.height);
  ASSERT_GT(full.width, 0);
  // Patches of a ninth of the width: a shadow's worth of ground each. Softer edges move a
  // patch's mean a little; a shadow lost, doubled or misplaced moves it a lot.
  const int across = 9, down = 16;
  const float w = static_cast<float>(full.width) / across, h = static_cast<float>(full.height) / down;
  int far = 0;
  float worst = 0;
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) {
      const Vec2 lo{i * w, j * h}, hi{(i + 1) * w, (j + 1) * h};
      const float d = std::fabs(full.Brightness(lo, hi) - low.Brightness(lo, hi));
      worst = std::max(worst, d);
      if (d > 14) ++far;
    }
  EXPECT_LE(far, 2) << m.name << ": patches that differ by more than 14 levels (worst " << worst << ") in "
                    << scratch;
}

INSTANTIATE_TEST_SUITE_P(Stages, RenderScaleScreens,
                         ::testing::Values(Moment{"Stage1MidRun", 1, 6}, Moment{"Stage40MidRun", 40, 8},
                                           Moment{"Stage55Gates", 55, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gl
