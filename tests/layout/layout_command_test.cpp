/*
 * Runs the binary's layout commands as child processes and checks their exit codes, output and
 * files. Each test works in a temporary directory of its own, made in SetUp and removed in
 * TearDown. Run() overwrites out and err on each call, so they must be looked at before the next
 * one. The tests expect 0 for success, 2 for a bad line in a read and 1 for a capture that cannot
 * be made.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gl {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the gauntlane binary with its output and errors caught in files.
struct LayoutCommandTest : ::testing::Test {
  // The process id and the test's name keep tests that run at the same time out of each other's
  // directory.
  fs::path dir = fs::temp_directory_path() / ("gauntlane-layout-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string out, err;

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // The arguments go to the shell as they are, so callers quote their own paths.
  int Run(const std::string& arguments) {
    const std::string command = std::string("'") + GAUNTLANE_BINARY + "' layout " + arguments + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = ReadAll(dir / "out");
    err = ReadAll(dir / "err");
    // The exit code is meaningful only after a normal exit; a run ended by a signal gives -1,
    // which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(LayoutCommandTest, ReadPrintsTheSortedRowsOrTheRowsBeforeABadLine) {
  // Mixes CR LF line ends, spaces and an exponent; the output has plain line ends, no spaces, and
  // z falling from 1E-05 through -1 to -3.
  std::ofstream(dir / "good.csv") << "1,0,-3,0,0,0\r\n2, 0 ,1E-05,0,0.5,0\r\n3,0,-1,0,0,0\r\n\r\n";
  EXPECT_EQ(Run("read '" + (dir / "good.csv").string() + "'"), 0);
  EXPECT_EQ(out, "2,0,1E-05,0,0.5,0\n3,0,-1,0,0,0\n1,0,-3,0,0,0\n");

  std::ofstream(dir / "bad.csv") << "1,0,-3,0,0,0\n3,0,-1,0,0,0\n4,0,five,0,0,0\n";
  EXPECT_EQ(Run("read '" + (dir / "bad.csv").string() + "'"), 2);
  // These rows stay in file order: sorting would have put -1 before -3.
  EXPECT_EQ(out, "1,0,-3,0,0,0\n3,0,-1,0,0,0\n");
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
}

TEST_F(LayoutCommandTest, CaptureWritesTheStagesThreeLayoutFiles) {
  const std::string assets = GAUNTLANE_SOURCE_DIR "/tests/fixtures/stages";
  ASSERT_EQ(Run("capture 7 --data-dir '" + dir.string() + "' --assets '" + assets + "'"), 0) << err;
  EXPECT_EQ(ReadAll(dir / "Stage_7_data.csv"), "0,0,-12,0,0,0\n2,0,-8,0,0.7071068,0\n-2,0,-30,0,0,0\n\n");
  EXPECT_EQ(ReadAll(dir / "Stage_7_item.csv"), "0,1,-14,0,0,0\n1.5,1,-6,0,0,0\n\n");
  EXPECT_EQ(ReadAll(dir / "Stage_7_midder.csv"), "0,0,-90,0,0,0\n0,0,-40,0,0,0\n1,0,-41,0,0,0\n\n");
  EXPECT_EQ(Run("capture Stage_99 --data-dir '" + dir.string() + "' --assets '" + assets + "'"), 1);
}

TEST_F(LayoutCommandTest, CaptureOfAGeneratedStageSaysThereIsNothingAndKeepsTheFiles) {
  // A generated stage carries its rows in the scene; no object is placed by hand.
  const std::string kept = "1,0,-3,0,0,0\n\n";
  // The files exist beforehand, so a capture that emptied them before finding nothing to write
  // would fail the comparison at the end.
  for (const char* kind : {"data", "item", "midder"})
    std::ofstream(dir / ("Stage_3_" + std::string(kind) + ".csv"), std::ios::binary) << kept;
  EXPECT_EQ(Run("capture 3 --data-dir '" + dir.string() + "' --assets '" GAUNTLANE_SOURCE_DIR "/assets'"), 1);
  EXPECT_NE(err.find("nothing to capture"), std::string::npos) << err;
  EXPECT_EQ(out, "");
  for (const char* kind : {"data", "item", "midder"})
    EXPECT_EQ(ReadAll(dir / ("Stage_3_" + std::string(kind) + ".csv")), kept) << kind;
}

}  // namespace
}  // namespace gl
