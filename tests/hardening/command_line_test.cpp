// What the commands make of input that is not what they expect: a folder or garbage to
// read, numbers in other notations, an option given twice. Each says what is wrong instead
// of reading nothing and calling it a success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hardening/gauntlane_run_fixture.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::GauntlaneRun;

// Each test runs the gauntlane binary on a command line or an input file and checks the exit code
// together with both output streams. The codes follow one scheme here: 0 for a command that did
// its work, even if it had to warn, 1 for input that cannot be read, and 2 for a command line that
// is wrong. Results and requested help belong on standard output, complaints on standard error.
// SetUp makes a temporary folder that holds the input files from Write and the data folders of the
// runs, and TearDown removes it with everything in it.
struct CommandLineTest : ::testing::Test {
  fs::path root;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-command-line-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself, so pattern holds the real name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }
  // The stream is a temporary and closes before the path is returned, so a command given that path
  // finds the complete file. Writing the same name again replaces the content.
  fs::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root / name, std::ios::binary) << bytes;
    return root / name;
  }
};

TEST_F(CommandLineTest, LayoutReadSaysWhenAFileHoldsNoRows) {
  const GauntlaneRun folder = GauntlaneRun::Of({"layout", "read", root.string()});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_EQ(folder.err, root.string() + ": is a directory, not a layout file\n");

  std::string noise;
  // 131 is odd, so each run of 256 steps yields every byte value once. The comma, first reached at
  // i = 100 (13100 & 0xff = 44), becomes a zero byte: the noise keeps its line breaks but can
  // never form a row by chance.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>(((i * 131) & 0xff) == ',' ? 0 : (i * 131) & 0xff);
  // Only a regular file is a layout file: a device is refused, never read.
  const GauntlaneRun device = GauntlaneRun::Of({"layout", "read", "/dev/null"});
  EXPECT_EQ(device.exitCode, 1);
  EXPECT_EQ(device.err, "/dev/null: cannot read the layout file (not a regular file)\n");
  // Three files without rows: bytes with no comma, a single 50 MiB line with no line break, and
  // one blank line. They are readable, so the command warns and still ends with 0.
  const std::vector<fs::path> empty = {
      Write("noise.bin", noise),
      Write("one-long-line.txt", std::string(50 << 20, '7')),
      Write("written-empty.csv", "\n"),
  };
  for (const fs::path& file : empty) {
    SCOPED_TRACE(file.string());
    const GauntlaneRun run = GauntlaneRun::Of({"layout", "read", file.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "warning: " + file.string() + ": no layout rows\n");
  }
  const GauntlaneRun rows = GauntlaneRun::Of({"layout", "read", Write("two.csv", "1,2,3,0,0,0\n4,5,6,0,0,0\n\n").string()});
  EXPECT_EQ(rows.exitCode, 0);
  // The rows come out in the reverse of their order in the file, and the blank line at the end
  // adds neither a row nor a warning.
  EXPECT_EQ(rows.out, "4,5,6,0,0,0\n1,2,3,0,0,0\n");
  EXPECT_TRUE(rows.err.empty());
}

TEST_F(CommandLineTest, NumbersAreDecimalAndAnOptionComesOnce) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string data = (root / "data").string();
  // The loop below appends "--data-dir" to each case, which is what makes the two store cases give
  // it twice, once in each spelling. Some numbers are well formed but out of range: 1e400 does not
  // fit a double, 1e308 does but is past 3600, and 18446744073709551616 is 2^64, one more than 64
  // unsigned bits hold.
  const std::vector<Case> cases = {
      {{"play", "--headless", "--seconds", "0x10"}, "--seconds wants a number of seconds, not \"0x10\""},
      {{"play", "--headless", "--seconds", " 5"}, "--seconds wants a number of seconds, not \" 5\""},
      {{"play", "--headless", "--seconds", "1e400"}, "--seconds wants a number of seconds"},
      {{"play", "--seconds", "0x10"}, "--seconds wants a number of seconds, not \"0x10\""},
      {{"play", "--tap", "0x1,2@3"}, "--tap wants X,Y@SECONDS (a canvas point and a game time), not \"0x1,2@3\""},
      {{"play", "--tap", "1,2"}, "--tap wants X,Y@SECONDS"},
      {{"play", "--window", "0x1c0x800"}, "--window wants WIDTHxHEIGHT in pixels (64 to 8192), not \"0x1c0x800\""},
      {{"play", "--headless", "--stage", "0x5"}, "--stage wants a whole number from 1 to 55, not \"0x5\""},
      {{"play", "--headless", "--stage", "1", "--stage", "2"}, "--stage is given twice"},
      {{"play", "--headless", "--autoplay", "--autoplay"}, "--autoplay is given twice"},
      {{"play", "--headless", "--headless"}, "--headless is given twice"},
      {{"store", "get", "Stage", "--data-dir", data}, "--data-dir is given twice"},
      {{"store", "get", "Stage", "--data-dir=" + data}, "--data-dir is given twice"},
      {{"scene", "dump", "--stage", "0x1", "--at", "1"}, "--stage wants a whole number from 1 to 55, not \"0x1\""},
      {{"scene", "dump", "--stage", " 1", "--at", "1"}, "--stage wants a whole number from 1 to 55, not \" 1\""},
      {{"scene", "dump", "--stage", "1", "--at", "0x10"}, "--at wants a number of seconds from 0 to 3600, not \"0x10\""},
      {{"scene", "dump", "--stage", "1", "--at", "1e308"}, "--at wants a number of seconds from 0 to 3600"},
      {{"scene", "dump", "--stage", "1", "--at", "1", "--seed", "1e0"}, "--seed wants a whole number, not \"1e0\""},
      {{"scene", "dump", "--stage", "1", "--at", "1", "--seed", "18446744073709551616"}, "--seed wants a whole number"},
      {{"bench", "--stages", " 1"}, "--stages wants N or A-B with stages from 1 to 55, not \" 1\""},
      {{"bench", "--seed", "0x1"}, "--seed wants a whole number, not \"0x1\""},
      {{"stages", "check", "--seconds", "0x1"}, "--seconds wants a number of seconds, not \"0x1\""},
      {{"play", "--headless", "--autoplay=yes"}, "--autoplay takes no value"},
      {{"play", "--headless", "--assets", ""}, "--assets needs a folder, not an empty value"},
      {{"play", "--headless", "--assets="}, "--assets needs a folder, not an empty value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data});
    SCOPED_TRACE(::testing::PrintToString(args));
    const GauntlaneRun run = GauntlaneRun::Of(args);
    // 2 marks a mistake in the command line, as opposed to the 1 of a command that started its
    // work and failed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
  // Decimal notations that are numbers still are.
  for (const char* seconds : {"2", "2.", "2.0", "0.5e1", "+2"}) {
    SCOPED_TRACE(seconds);
    // "0.5e1" means 5 seconds and "+2" means 2, so an exponent or a sign alone must not be
    // refused.
    const GauntlaneRun run = GauntlaneRun::Of({"play", "--headless", "--stage", "1", "--seconds", seconds, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
}

// Every command answers --help and -h on standard output with 0; a call without a command is
// a mistake, answered on standard error with 2.
TEST_F(CommandLineTest, HelpAndVersionFollowTheUsualConventions) {
  for (const char* command : {"play", "store", "scene", "ping", "layout", "generate", "stages", "bench", "assets"})
    for (const char* help : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(command) + " " + help);
      const GauntlaneRun run = GauntlaneRun::Of({command, help});
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_THAT(run.out, HasSubstr("usage: gauntlane " + std::string(command)));
      EXPECT_EQ(run.err, "");
    }
  for (const char* help : {"--help", "-h"}) {
    const GauntlaneRun run = GauntlaneRun::Of({help});
    EXPECT_EQ(run.exitCode, 0);
    // The general help writes "Usage:" with a capital, the help of a single command "usage:";
    // HasSubstr tells them apart.
    EXPECT_THAT(run.out, HasSubstr("Usage: gauntlane <command>"));
  }
  const GauntlaneRun bare = GauntlaneRun::Of({});
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_THAT(bare.err, HasSubstr("Usage: gauntlane <command>"));

  const GauntlaneRun version = GauntlaneRun::Of({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // MatchesRegex has to match the whole output, so anything besides the name, three numbers and
  // one line break fails.
  EXPECT_THAT(version.out, ::testing::MatchesRegex("gauntlane [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST_F(CommandLineTest, OptionsTakeAnEqualsSignAndADoubleDashEndsThem) {
  // The option and its value form one word here, so the same string serves before "--" as an
  // option and after it as a plain word.
  const std::string data = "--data-dir=" + (root / "data").string();
  const GauntlaneRun play = GauntlaneRun::Of({"play", "--headless", "--stage=1", "--seconds=0.5", data});
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_THAT(play.out, HasSubstr("(0.500 s of game time)"));

  // After "--", a word that looks like an option is a value: a negative number, a key.
  ASSERT_EQ(GauntlaneRun::Of({"store", "set", "--type=int", data, "--", "--stage", "-5"}).exitCode, 0);
  // The option stands between "store" and "get", so options are accepted ahead of the verb too.
  // The key "--stage" needs the "--" again to be read back.
  const GauntlaneRun get = GauntlaneRun::Of({"store", data, "get", "--", "--stage"});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "-5\n");
  // ... and never an option.
  const GauntlaneRun late = GauntlaneRun::Of({"store", "list", "--", data});
  // Had the word after "--" still counted as the option, list would have opened that store instead
  // of ending with 2.
  EXPECT_EQ(late.exitCode, 2);
}

// A relative XDG_DATA_HOME is ignored, as the base directory rules say: the store goes to
// ~/.local/share, never to a folder that depends on where the command was started.
TEST_F(CommandLineTest, ARelativeXdgDataHomeIsIgnored) {
  // The name borrows the unique part of the temporary folder, so tests running side by side in one
  // working directory do not meet.
  const std::string relative = "gl-relative-xdg-" + root.filename().string();
  // No --data-dir is given, since the default place is what is tested; HOME points into root to
  // keep the user's own store out of it.
  const GauntlaneRun run = GauntlaneRun::Of({"store", "set", "Stage", "4", "--type", "int"},
                                            {"XDG_DATA_HOME=" + relative, "HOME=" + root.string()});
  // This is noted before the cleanup, which would otherwise erase the evidence.
  const bool madeRelative = fs::exists(relative);
  fs::remove_all(relative);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(madeRelative);
  EXPECT_TRUE(fs::exists(root / ".local/share/gauntlane/progress.db"));
}

}  // namespace
}  // namespace gl
