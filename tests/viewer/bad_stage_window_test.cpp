// A stage scene that cannot be played, met in the window: the error is shown and the game
// goes back to the splash, instead of leaving the player before a splash that never ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "viewer/run_command.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(BadStageWindow, ShowsTheErrorAndGoesBackToTheSplash) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch("bad-stage");
  const fs::path shipped = fs::path(GAUNTLANE_SOURCE_DIR) / "assets";
  const fs::path assets = scratch / "assets";
  fs::create_directories(assets / "scenes");
  for (const char* folder : {"settings", "text", "fonts"})
    if (fs::exists(shipped / folder)) fs::create_directory_symlink(shipped / folder, assets / folder);
  fs::create_symlink(shipped / "scenes" / "Splash.json", assets / "scenes" / "Splash.json");
  const fs::path stage = assets / "scenes" / "Stage_1.json";
  std::ofstream(stage) << R"({"objects": [{"name": "Track",}]})";

  // Bounded: a window that hangs is killed and fails the test.
  const auto r = test::RunCommand(*display + "timeout 60 env GAUNTLANE_ASSETS='" + assets.string() + "' '" GAUNTLANE_BINARY
                                      "' play --seconds 8 --data-dir '" + (scratch / "data").string() + "'",
                                  scratch);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The splash takes under three seconds before it lets the stage in: in eight, the stage
  // failed and the splash came back more than once.
  EXPECT_GE(Count(r.err, stage.string() + ": bad JSON"), 2u) << r.err;
  EXPECT_GE(Count(r.err, "back to the splash"), 2u) << r.err;
}

}  // namespace
}  // namespace gl
