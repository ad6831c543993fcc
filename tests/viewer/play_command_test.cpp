// gauntlane play: the window where a display exists, a clear word where none does, the
// headless run, the first scene, and the options it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/run_command.h"

namespace gl {
namespace {

// Each case starts the built binary through a shell and judges it by exit code, printed text and
// the files it leaves. Command lines are glued together in a fixed order: environment settings,
// then the display prefix if a window is needed, then the quoted binary and its options. Each run
// keeps its data under the test's own scratch directory. Exit codes carry the meaning: 0 for a
// finished run, 1 for a run that failed, 2 for refused options, 128 plus the signal number for a
// killed window.
const std::string kBinary = "'" GAUNTLANE_BINARY "'";
// The trailing space matters, because the next piece is appended directly. Placed first, this is a
// shell assignment that the display prefix and the binary inherit; after env it is one of env's
// own arguments.
const std::string kFixtureAssets = "GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR "/tests/fixtures/viewer' ";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PlayCommand, WithoutADisplaySaysSoAndPointsToHeadless) {
  const auto scratch = test::Scratch("no-display");
  // Both variables go, since either an X11 or a Wayland display could still let a window open.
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
  // Two seconds make 120 frames at a fixed 60 a second, so the count does not depend on the
  // machine's speed.
  EXPECT_TRUE(Has(r.out, "ran 120 frames headless (2.000 s of game time)")) << r.out;
}

TEST(PlayCommand, AMissingFirstSceneIsNamedWithItsFile) {
  const auto scratch = test::Scratch("missing-scene");
  const auto assets = scratch / "assets";
  // The asset directory exists but is empty, so the run fails on the scene file and not on a
  // missing root.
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
      {"--window 450", "--window wants WIDTHxHEIGHT"},
      {"--window 450x800x2", "--window wants WIDTHxHEIGHT"},
      {"--window 0x800", "--window wants WIDTHxHEIGHT"},
  };
  const auto scratch = test::Scratch("bad-options");
  for (const Case& c : cases) {
    // No display prefix here: even the window options must be refused before a window is tried, or
    // a machine without a display would answer 1 instead of 2.
    const auto r = test::RunCommand(kFixtureAssets + kBinary + " play " + c.options + " --data-dir '" +
                                        (scratch / "data").string() + "'",
                                    scratch);
    EXPECT_EQ(r.exitCode, 2) << c.options;
    EXPECT_TRUE(Has(r.err, c.message)) << c.options << ": " << r.err;
  }
}

// The frame log has one line per frame played: the frame's work, then its update, draw
// and present, in milliseconds, the three parts adding up to the work, the game's phase
// and the render scale its scene was drawn at. The window opens at the size asked for.
TEST(PlayCommand, FrameLogHasOneLineOfMillisecondsPerFrameInAWindowOfTheGivenSize) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch("frame-log");
  const auto log = scratch / "frames.txt";
  const auto r = test::RunCommand(kFixtureAssets + *display + kBinary + " play --autoplay --seconds 1 --window 320x560 --frame-log '" +
                                      log.string() + "' --data-dir '" + (scratch / "data").string() + "'",
                                  scratch);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(log);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    std::istringstream fields(line);
    std::vector<double> v(4);
    std::string phase, more;
    double scale = 0;
    fields >> v[0] >> v[1] >> v[2] >> v[3] >> phase >> scale;
    // The order of the two checks matters: the first proves that all six fields were read, and the
    // second read must then fail, so a seventh column is an error too.
    ASSERT_TRUE(fields && !(fields >> more)) << "line " << lines << ": \"" << line << "\"";
    EXPECT_THAT(phase, ::testing::AnyOf("mid_run", "gate_slow_motion", "fever", "boss_flight", "other")) << line;
    EXPECT_GE(scale, 0.6) << line;
    EXPECT_LE(scale, 1.0) << line;
    for (double x : v) EXPECT_GE(x, 0.0) << line;
    // Printed to a thousandth of a millisecond each.
    EXPECT_NEAR(v[0], v[1] + v[2] + v[3], 0.003) << line;
  }
  // A second of game time at up to 60 frames a second (frames longer than a tenth of a
  // second count as a tenth).
  EXPECT_GE(lines, 10);
  // Sixty frames fill the second, and one more is allowed for a frame begun just before it is up.
  EXPECT_LE(lines, 61);

  const auto shot = test::RunCommand(kFixtureAssets + *display + kBinary + " play --window 320x560 --screenshot '" +
                                         (scratch / "shot.png").string() + "' --data-dir '" + (scratch / "data").string() + "'",
                                     scratch);
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_TRUE(Has(shot.out, "(320x560)")) << shot.out;
}

// A window ended by SIGHUP (its terminal closed) leaves a frame log of whole lines and exits
// 128 + 1; a screenshot or its screen text that cannot be written fails by name.
TEST(PlayCommand, OutputsOfTheWindowAreWholeOrFailByName) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch("hangup");
  const auto log = scratch / "frames.txt";
  const auto script = scratch / "hangup.sh";
  // The script runs inside the display prefix so that $! is the game's own process and the signal
  // reaches it directly. It polls for 30 log lines, at most 600 times 0.05 s, or 30 s, counting 0
  // while the log does not exist. The temporary stream closes at the end of this statement, so the
  // script is complete before sh reads it.
  std::ofstream(script) << kBinary << " play --window 320x560 --frame-log '" << log.string() << "' --data-dir '"
                        << (scratch / "data").string() << "' &\n"
                        << "pid=$!\n"
                        << "for i in $(seq 600); do [ \"$(wc -l < '" << log.string()
                        << "' 2>/dev/null || echo 0)\" -ge 30 ] && break; sleep 0.05; done\n"
                        << "kill -HUP $pid; wait $pid; echo \"exit $?\"\n";
  const auto r = test::RunCommand(kFixtureAssets + *display + "sh '" + script.string() + "'", scratch);
  EXPECT_TRUE(Has(r.out, "exit 129")) << r.out << r.err;
  std::ifstream in(log, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // Thirty lines of at least 20 characters make 600 bytes. Stopping here also keeps back() from
  // being called on an empty string.
  ASSERT_GE(text.size(), 30u * 20);
  EXPECT_EQ(text.back(), '\n');

  // On Linux /dev/full opens normally and fails on writing, so the error must be caught when the
  // data is written, not when the file is opened.
  const auto shot = test::RunCommand(kFixtureAssets + *display + kBinary + " play --window 320x560 --screenshot /dev/full --data-dir '" +
                                         (scratch / "data").string() + "'",
                                     scratch);
  EXPECT_EQ(shot.exitCode, 1);
  EXPECT_TRUE(Has(shot.err, "cannot write /dev/full: No space left on device")) << shot.err;
  EXPECT_FALSE(Has(shot.out, "wrote")) << shot.out;

  // Here the picture itself can be written and only the text fails, yet the whole command must
  // fail and must not report the picture as written.
  const auto words = test::RunCommand(kFixtureAssets + *display + kBinary + " play --window 320x560 --screenshot '" +
                                         (scratch / "shot.png").string() + "' --screen-text /dev/full --data-dir '" +
                                         (scratch / "data").string() + "'",
                                     scratch);
  EXPECT_EQ(words.exitCode, 1);
  EXPECT_TRUE(Has(words.err, "cannot write /dev/full: No space left on device")) << words.err;
  EXPECT_FALSE(Has(words.out, "wrote")) << words.out;
}

}  // namespace
}  // namespace gl
