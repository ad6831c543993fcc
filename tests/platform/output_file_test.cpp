// An output file is written whole or not at all: a failed write, flush or close is told with
// the file's name, and what was cut short is removed (never a device named as the output).
#include "platform/output_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct OutputFileTest : ::testing::Test {
  testing::TempFolder scratch{"gl-output"};
  const fs::path dir = scratch.path();
};

TEST_F(OutputFileTest, AWholeFileIsKeptWithAHeaderWrittenLast) {
  OutputFile out;
  std::string error;
  ASSERT_TRUE(out.Open(dir / "a.bin", error)) << error;
  EXPECT_TRUE(out.Write("....body"));
  EXPECT_TRUE(out.WriteAt(0, "HEAD", 4));
  EXPECT_TRUE(out.Write("+tail"));
  EXPECT_TRUE(out.Close(error)) << error;
  EXPECT_EQ(testing::ReadWholeFile(dir / "a.bin"), "HEADbody+tail");
}

TEST_F(OutputFileTest, AnOutputNeverClosedIsRemoved) {
  {
    OutputFile out;
    std::string error;
    ASSERT_TRUE(out.Open(dir / "half.png", error));
    out.Write("part of a picture");
  }
  EXPECT_FALSE(fs::exists(dir / "half.png"));
}

TEST_F(OutputFileTest, AFullDeviceIsToldAndLeftInPlace) {
  OutputFile out;
  std::string error;
  ASSERT_TRUE(out.Open("/dev/full", error)) << error;
  out.Write(std::string(100000, 'x'));
  EXPECT_FALSE(out.Close(error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  EXPECT_TRUE(fs::exists("/dev/full"));
}

// A disk that fills up in the middle (a file size limit, in a child process of its own).
TEST_F(OutputFileTest, AFileCutShortByAFullDiskIsRemoved) {
  const fs::path file = dir / "cut.wav";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    OutputFile out;
    std::string error;
    if (!out.Open(file, error)) _exit(91);
    out.Write(std::string(64 * 1024, 'x'));
    if (out.Close(error)) _exit(92);
    _exit(error.find("cannot write " + file.string() + ": File too large") == 0 ? 0 : 93);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(file));
}

// A record kept across runs (the SDKs' traffic files): added to, never emptied; a disk that
// fills up cuts only this run's unfinished line, and never removes what earlier runs wrote.
TEST_F(OutputFileTest, ARecordKeepsEarlierRunsAndLosesOnlyTheLineCutShort) {
  const fs::path record = dir / "ads.jsonl";
  for (const char* line : {"{\"run\":1}\n", "{\"run\":2}\n"}) {
    OutputFile out;
    std::string error;
    ASSERT_TRUE(out.OpenAppend(record, error)) << error;
    EXPECT_TRUE(out.Write(line) && out.Flush());
  }  // closed by going out of scope: a record stays
  EXPECT_EQ(testing::ReadWholeFile(record), "{\"run\":1}\n{\"run\":2}\n");

  const fs::path fresh = dir / "fresh.jsonl";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{40, 40};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    std::string error;
    OutputFile out;
    if (!out.OpenAppend(record, error)) _exit(91);
    if (!out.Write("{\"run\":3}\n") || !out.Flush()) _exit(92);  // 30 bytes: fits
    if (out.Write(std::string(60, 'x') + "\n") && out.Flush()) _exit(93);
    if (out.Close(error)) _exit(94);
    if (error.find("cannot write " + record.string() + ": File too large") != 0) _exit(95);
    // A record this run created, with no whole line in it, goes.
    OutputFile first;
    if (!first.OpenAppend(fresh, error)) _exit(96);
    first.Write(std::string(60, 'y'));
    if (first.Flush() || first.Close(error)) _exit(97);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing::ReadWholeFile(record), "{\"run\":1}\n{\"run\":2}\n{\"run\":3}\n");
  EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenIsNamed) {
  OutputFile out;
  std::string error;
  EXPECT_FALSE(out.Open(dir / "no" / "such" / "folder.txt", error));
  EXPECT_THAT(error, HasSubstr("cannot write " + (dir / "no" / "such" / "folder.txt").string() + ": No such file"));
}

}  // namespace
}  // namespace gl
