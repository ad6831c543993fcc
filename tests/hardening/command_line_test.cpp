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

struct CommandLineTest : ::testing::Test {
  fs::path root;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-command-line-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }
  // The stream is a temporary, closed before the path is returned, so a command started with that
  // path finds all the bytes.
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
  // 131 is odd, so every 256 steps pass through all byte values, newlines included: 0, 131, 6, 137
  // and so on. Commas become NUL bytes, so no stretch of the noise can look like a comma-separated
  // row.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>(((i * 131) & 0xff) == ',' ? 0 : (i * 131) & 0xff);
  // Input without rows is a warning and exit code 0, unlike the folder above, which is an error.
  // The long line is 50 << 20 digits, 52428800 bytes without a newline, and has to end in the same
  // single warning.
  const std::vector<fs::path> empty = {
      "/dev/null",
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
  // Rows are printed last first: 4,5,6 stands second in the file and comes out on top. The blank
  // line at the end adds neither a row nor a warning.
  const GauntlaneRun rows = GauntlaneRun::Of({"layout", "read", Write("two.csv", "1,2,3,0,0,0\n4,5,6,0,0,0\n\n").string()});
  EXPECT_EQ(rows.exitCode, 0);
  EXPECT_EQ(rows.out, "4,5,6,0,0,0\n1,2,3,0,0,0\n");
  EXPECT_TRUE(rows.err.empty());
}

TEST_F(CommandLineTest, NumbersAreDecimalAndAnOptionComesOnce) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string data = (root / "data").string();
  // Several of these values would pass a plain strtod: it reads 0x10 as 16 and skips the space
  // before 5. 1e400 is decimal but overflows a double. The last row brings its own --data-dir, and
  // the loop below appends the second one that makes it a duplicate.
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
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data});
    SCOPED_TRACE(::testing::PrintToString(args));
    const GauntlaneRun run = GauntlaneRun::Of(args);
    // A refused command line exits with 2, which keeps it apart from the 1 of a file that cannot
    // be read.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
  // Decimal notations that are numbers still are.
  for (const char* seconds : {"2", "2.", "2.0", "0.5e1", "+2"}) {
    SCOPED_TRACE(seconds);
    // All five spellings come to 2 or 5 seconds, 0.5e1 being 5, so an accepted value also keeps
    // the run short.
    const GauntlaneRun run = GauntlaneRun::Of({"play", "--headless", "--stage", "1", "--seconds", seconds, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
}

}  // namespace
}  // namespace gl
