// What the presentation adds to the real stages, shot in a real window and checked by its
// pixels: the weapon gates wear the colours of the heroes they give, the flying boss stays
// inside the frame while the camera follows it, the blocks it has passed are lit, and a large
// multiplier shows as it lands; on the last stage the hero is marked in a crowd, and no
// fire is left hanging in the air at a corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "viewer/run_command.h"

namespace gl {
namespace {

struct Rgb {
  int r, g, b;
};

// A screenshot, read in screen fractions (x from the left, y from the top).
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;

  Rgb At(int x, int y) const {
    const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  struct Tally {
    int count = 0;
    double meanX = 0;  // as a fraction of the width
  };
  Tally Count(double left, double top, double right, double bottom, const std::function<bool(Rgb)>& test) const {
    Tally t;
    double sumX = 0;
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
      for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x)
        if (test(At(x, y))) {
          ++t.count;
          sumX += x;
        }
    if (t.count > 0) t.meanX = sumX / t.count / width;
    return t;
  }
};

// Shoots stage `stage` (1 from a fresh store) under the autopilot at `at` seconds.
Picture Shoot(const std::string& name, int stage, double at) {
  Picture pic;
  const auto display = test::DisplayPrefix();
  if (!display) return pic;
  const auto scratch = test::Scratch("feel-" + name);
  const auto png = scratch / (name + ".png");
  const std::string data = (scratch / "data").string();
  const std::string bin = "GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR "/assets' " + *display + "'" GAUNTLANE_BINARY "'";
  if (stage > 1) {
    test::RunCommand(bin + " store set User 1 --type float --data-dir '" + data + "'", scratch);
    test::RunCommand(bin + " store set Stage " + std::to_string(stage) + " --type int --data-dir '" + data + "'", scratch);
  }
  char when[32];
  std::snprintf(when, sizeof when, "%g", at);
  const test::CommandResult run = test::RunCommand(bin + " play --autoplay --window 450x800 --data-dir '" + data +
                                                       "' --screenshot '" + png.string() + "' --at " + when,
                                                   scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  int channels = 0;
  unsigned char* p = stbi_load(png.string().c_str(), &pic.width, &pic.height, &channels, 4);
  EXPECT_NE(p, nullptr) << "no PNG at " << png;
  if (!p) return pic;
  pic.pixels.assign(p, p + static_cast<std::size_t>(pic.width) * pic.height * 4);
  stbi_image_free(p);
  return pic;
}

bool Blue(Rgb c) { return c.b > 180 && c.r < 90 && c.g < 150; }
bool Green(Rgb c) { return c.g > 170 && c.r < 120 && c.b < 90; }
bool BossPurple(Rgb c) { return c.b > 120 && c.b > c.r + 25 && c.b > c.g + 60; }
bool HotWhite(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 225; }
bool Flame(Rgb c) { return c.r > 235 && c.g > 190 && c.b > 120 && c.b < 235; }
bool IceBlue(Rgb c) { return c.b > 230 && c.g > 170 && c.r > 100 && c.r < 210; }
bool Gold(Rgb c) { return c.r > 215 && c.g > 150 && c.g < 235 && c.b < 120; }

TEST(StageFeel, WeaponGatesWearTheirHeroesColours) {
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run: the window cannot open here";
  // Stage 1's gates give Thor, Muscle and Cowboy: a blue slab and a green one stand among them.
  const Picture shot = Shoot("gates", 1, 8);
  ASSERT_GT(shot.width, 0);
  EXPECT_GE(shot.Count(0, 0.18, 1, 0.45, Blue).count, 1500) << "no blue Thor gate";
  EXPECT_GE(shot.Count(0, 0.18, 1, 0.45, Green).count, 1500) << "no green Muscle gate";
}

TEST(StageFeel, ThorsPassAndHitsBurstInHisColours) {
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run: the window cannot open here";
  // Stage 1's hero runs through the Thor gate just before 10 s and hits the first enemies
  // after it: rings of Thor's ice blue round him (the stage has next to none of that colour).
  const Picture shot = Shoot("pass", 1, 10.2);
  ASSERT_GT(shot.width, 0);
  EXPECT_GE(shot.Count(0, 0.3, 1, 1, IceBlue).count, 400) << "no burst in Thor's colours";
}

TEST(StageFeel, TheFlyingBossStaysInTheFrameAndLightsTheBlocksItPasses) {
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run: the window cannot open here";
  for (const double at : {25.0, 26.0}) {
    const Picture shot = Shoot("flight-" + std::to_string(static_cast<int>(at)), 1, at);
    ASSERT_GT(shot.width, 0);
    const Picture::Tally boss = shot.Count(0, 0, 1, 1, BossPurple);
    EXPECT_GE(boss.count, 4000) << "at " << at << " s the boss is out of the picture";
    EXPECT_GT(boss.meanX, 0.25) << "at " << at << " s the boss is off the left";
    EXPECT_LT(boss.meanX, 0.75) << "at " << at << " s the boss is off the right";
    if (at == 26.0) {
      // The blocks behind it burn white; the authored stripes are yellow.
      EXPECT_GE(shot.Count(0, 0.3, 1, 0.9, HotWhite).count, 2500) << "no block lit behind the boss";
    }
  }
}

TEST(StageFeel, ALargeMultiplierShowsAsTheBossLands) {
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run: the window cannot open here";
  // The boss comes to rest at 26.4 s; the card comes in 0.9 s later.
  const Picture shot = Shoot("landing", 1, 26.7);
  ASSERT_GT(shot.width, 0);
  EXPECT_GE(shot.Count(0.1, 0.35, 0.9, 0.62, Gold).count, 6500) << "no large xN in the middle of the screen";
}

TEST(StageFeel, OnTheLastStageTheHeroIsMarkedInACrowdAndNoFireHangsInTheAir) {
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run: the window cannot open here";
  // At 13 s a crowd of minions stands round Thor: a ring in Thor's ice blue marks him.
  const Picture crowd = Shoot("crowd", 55, 13);
  ASSERT_GT(crowd.width, 0);
  EXPECT_GE(crowd.Count(0.3, 0.5, 1, 0.9, IceBlue).count, 400) << "the hero is not marked in the crowd";
  // At 19 s the track turns a corner; the fire a hit left on the stretch behind is gone with it.
  const Picture corner = Shoot("corner", 55, 19);
  ASSERT_GT(corner.width, 0);
  EXPECT_LE(corner.Count(0.2, 0.6, 0.8, 0.95, Flame).count, 50) << "fire hangs in the air past the track's edge";
}

}  // namespace
}  // namespace gl
