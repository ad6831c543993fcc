// The screens a player sees, shot in a real window on the real generated stages (the
// committed assets, not fixtures) and checked by their pixels: the splash shows the logo,
// the start prompt reads, the run is not dimmed, a gate names its hero, the middle boss
// does not hide the hero, the arena's multipliers show, the result screens keep their
// titles, numbers and captions inside their frames, and the options and test panels open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "viewer/run_command.h"
#include "viewer/shot.h"

namespace gl {
namespace {

using test::Rgb;
using test::ColourTest;
using test::White;
using test::Light;
using test::Dark;
using test::Like;
using test::Shot;

// What one check expects: at least `least` pixels of `test` in the canvas rect.
struct Expect {
  const char* what;
  Vec2 centre, half;
  ColourTest test;
  int least;
  int most = -1;  // when set: no more than this many
};

struct Screen {
  const char* name;
  std::string flags;  // play's flags besides the data folder and the screenshot
  double at;
  std::vector<Expect> expects;
  bool bright = true;  // the run's brightest pixels are at full strength (no shade over the game)
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

std::vector<Screen> Screens() {
  const Vec2 frame{540, 960}, whole{540, 960};
  return {
      {"Splash", "", 1.4,
       {{"the logo's orange badge", {540, 1000}, {380, 380}, Like(240, 110, 50, 45), 12000},
        {"the logo's gold star", {540, 1190}, {120, 120}, Like(255, 200, 40, 50), 500},
        {"the name's white letters", {540, 860}, {320, 60}, White, 1400},
        {"the backdrop around it is dark", {100, 200}, {60, 60}, Dark, 2400}},
       false},
      {"StartScreen", "", 4.5,
       {{"the prompt's white letters", {540, 620}, {330, 60}, White, 200},
        {"the prompt's dark rim", {540, 620}, {330, 60}, Dark, 400},
        {"the stage number, low on the passed track", {540, 330}, {300, 70}, Like(255, 230, 90, 40), 350},
        {"the hand showing the swipe", {540, 500}, {260, 70}, White, 300},
        {"the options button", {990, 1840}, {60, 60}, Like(51, 153, 255), 900}}},
      {"MidRun", "--autoplay", 6,
       {{"the coin's lit face", {70, 1840}, {38, 38}, Like(250, 205, 70, 30), 150},
        {"the coin's dark rim, not one flat colour", {70, 1840}, {38, 38}, Like(150, 100, 10, 35), 40},
        {"the level gauge's fill", {270, 1715}, {195, 20}, Like(255, 204, 51), 1400}}},
      {"WeaponGate", "--autoplay", 9,
       {{"a gate's hero name", {540, 1250}, {540, 250}, Like(255, 235, 102, 30), 250},
        {"the badge under it", {540, 1250}, {540, 250}, Dark, 900}}},
      {"MiddleBossPassing", "--autoplay", 13,
       {{"no single wall of boss colour", frame, whole, Like(104, 87, 159, 20), -1, 20000}}},
      {"BossArena", "--autoplay", 25,
       {{"the multiplier blocks' labels", frame, whole, Like(255, 230, 77, 35), 5000},
        {"their badges", frame, whole, Dark, 1100}}},
      {"ResultAfterClear", "--autoplay", 29,
       {{"the title", {540, 1530}, {330, 60}, Like(255, 230, 77, 40), 400},
        {"the final score", {540, 880}, {200, 60}, Like(255, 255, 153, 40), 130},
        {"the caption inside the button", {540, 520}, {190, 60}, Light, 40},
        {"the button behind it", {540, 520}, {190, 60}, Like(51, 153, 255), 3000},
        {"no caption beside the button", {810, 520}, {50, 60}, Light, -1, 0},
        {"the card's dark face", {540, 1000}, {420, 600}, Dark, 60000},
        {"the star's outline", {540, 1290}, {122, 122}, Like(255, 217, 89, 25), 250},
        {"the empty star it fills", {540, 1290}, {100, 100}, Like(41, 38, 56, 12), 1500}}},
      {"ResultAfterLoss", "--stage 2 --tap 540,500@0.5", 14,
       {{"the title", {540, 1300}, {300, 70}, Like(255, 89, 77, 40), 300},
        {"the caption inside the button", {540, 700}, {190, 60}, Light, 40},
        {"the button behind it", {540, 700}, {190, 60}, Like(51, 153, 255), 3000},
        {"no caption beside the button", {810, 700}, {50, 60}, Light, -1, 0}},
       false},
      {"OptionsOpen", "--tap 990,1840@3.5", 4.5,
       {{"\"Haptics on\" in white", {534, 1745}, {110, 30}, Light, 20},
        {"\"Sound on\" in white", {818, 1745}, {100, 30}, Light, 20},
        {"the switches' buttons", {650, 1745}, {280, 45}, Like(51, 153, 255), 3000},
        {"their icons' discs", {408, 1745}, {26, 26}, Like(13, 51, 115, 30), 60},
        {"the title", {540, 1852}, {100, 26}, Like(255, 230, 102, 40), 35},
        {"the close button", {880, 1852}, {35, 35}, Like(51, 153, 255), 250},
        {"on the panel's dark sheet", {650, 1790}, {290, 120}, Dark, 1500}}},
      {"TestPanelOpen", "--developer-panel", 4.5,
       {{"\"Interstitial\"", {540, 1300}, {250, 50}, Light, 35},
        {"\"Rewarded\"", {540, 1160}, {250, 50}, Light, 50},
        {"\"Banner\"", {540, 1020}, {250, 50}, Light, 35},
        {"\"Clear Stage\"", {540, 740}, {250, 50}, Light, 35},
        {"the card under the last button", {540, 668}, {250, 10}, Dark, 1000},
        {"the buttons behind them", {540, 1160}, {250, 190}, Like(51, 115, 230), 10000}}},
  };
}

class StageScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(StageScreens, ShowWhatAPlayerNeeds) {
  const Screen& s = GetParam();
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch(std::string("stage-") + s.name);
  const auto png = scratch / (std::string(s.name) + ".png");
  char at[32];
  std::snprintf(at, sizeof at, "%g", s.at);
  const std::string line = "GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR "/assets' " + *display + "'" GAUNTLANE_BINARY
                           "' play --data-dir '" + (scratch / "data").string() + "' " + s.flags + " --screenshot '" +
                           png.string() + "' --at " + at;
  const test::CommandResult run = test::RunCommand(line, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Shot shot;
  ASSERT_TRUE(shot.Load(png)) << "no PNG at " << png;
  for (const Expect& e : s.expects) {
    const int n = shot.Count(e.centre, e.half, e.test);
    if (e.least >= 0) {
      EXPECT_GE(n, e.least) << s.name << ": " << e.what << " (" << png.string() << ")";
    }
    if (e.most >= 0) {
      EXPECT_LE(n, e.most) << s.name << ": " << e.what << " (" << png.string() << ")";
    }
  }
  // A shade left over the game dims every pixel by half; the run's lights reach full white.
  if (s.bright) {
    EXPECT_GE(shot.Brightest(), 235) << s.name << ": the whole screen is dimmed";
  }
}

INSTANTIATE_TEST_SUITE_P(RealStages, StageScreens, ::testing::ValuesIn(Screens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gl
