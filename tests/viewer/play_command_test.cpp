// gauntlane play: the window where a display exists, a clear word where none does, the
// headless run, the first scene, and the options it refuses.
#include <gtest/gtest.h>

#include <string>

#include "viewer/run_command.h"

namespace gl {
namespace {

const std::string kBinary = "'" GAUNTLANE_BINARY "'";
const std::string kFixtureAssets = "GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR "/tests/fixtures/viewer' ";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PlayCommand, WithoutADisplaySaysSoAndPointsToHeadless) {
  const auto scratch = test::Scratch("no-display");
  const auto r = test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + kFixtureAssets + kBinary +
                                      " play --data-dir '" + (scratch / "data").string() + "'",
                                  scratch);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.err, "no display")) << r.err;
  EXPECT_TRUE(Has(r.err, "--headless")) << r.err;
}

TEST(PlayCommand, HeadlessRunsTheGivenGameTimeWithTheAutopilot) {
  const auto scratch = test::Scratch("headless");
  const auto r = test::RunCommand("env -u DISPLAY " + kFixtureAssets + kBinary + " play --headless --seconds 2 --seed 7 --autoplay --data-dir '" +
                                      (scratch / "data").string() + "'",
                                  scratch);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "ran 120 frames headless (2.000 s of game time)")) << r.out;
}

TEST(PlayCommand, AMissingFirstSceneIsNamedWithItsFile) {
  const auto scratch = test::Scratch("missing-scene");
  const auto assets = scratch / "assets";
  std::filesystem::create_directories(assets);
  const auto r = test::RunCommand("GAUNTLANE_ASSETS='" + assets.string() + "' " + kBinary + " play --headless --seconds 1 --data-dir '" +
                                      (scratch / "data").string() + "'",
                                  scratch);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.err, "\"Splash\"")) << r.err;
  EXPECT_TRUE(Has(r.err, (assets / "scenes" / "Splash.json").string())) << r.err;
  EXPECT_FALSE(Has(r.out, "ran ")) << r.out;
}

TEST(PlayCommand, RefusesOptionsItCannotHonour) {
  struct Case {
    const char* options;
    const char* message;
  };
  const Case cases[] = {
      {"--at 2", "--at goes with --screenshot"},
      {"--headless --screenshot shot.png", "does not know \"--screenshot\""},
      {"--headless --seconds soon", "wants a number of seconds"},
      {"--headless --seconds -1", "wants a number of seconds"},
      {"--screenshot shot.png --at nan", "wants a number of seconds"},
      {"--headless --seed -3", "--seed wants a whole number"},
      {"--headless --fast", "does not know \"--fast\""},
  };
  const auto scratch = test::Scratch("bad-options");
  for (const Case& c : cases) {
    const auto r = test::RunCommand(kFixtureAssets + kBinary + " play " + c.options + " --data-dir '" +
                                        (scratch / "data").string() + "'",
                                    scratch);
    EXPECT_EQ(r.exitCode, 2) << c.options;
    EXPECT_TRUE(Has(r.err, c.message)) << c.options << ": " << r.err;
  }
}

}  // namespace
}  // namespace gl
