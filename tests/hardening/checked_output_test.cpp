// What a command writes reaches its file or the command fails, naming it: standard output on
// a full device, a sound recording on a full disk, generated files that do not fit, the SDKs'
// traffic files. A
// recording ended by a signal keeps a header that tells its true size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "hardening/gauntlane_run_fixture.h"

#include "support/temp_folder.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::GauntlaneRun;
using testing::RunOptions;

constexpr double kRunLimitSeconds = 60;

struct CheckedOutputTest : ::testing::Test {
  testing::TempFolder scratch{"gl-checked-output"};
  const fs::path root = scratch.path();
  std::string Data() const { return (root / "data").string(); }
};

TEST_F(CheckedOutputTest, OutputThatCannotBeWrittenFailsTheCommand) {
  ASSERT_EQ(GauntlaneRun::Of({"store", "set", "Stage", "3", "--type", "int", "--data-dir", Data()}).exitCode, 0);
  const std::string scene = (fs::path(GAUNTLANE_SOURCE_DIR) / "assets" / "scenes" / "Splash.json").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> toFullDevice = {
      {{"store", "get", "Stage", "--data-dir", Data()}, "cannot write standard output: No space left on device"},
      {{"store", "list", "--data-dir", Data()}, "cannot write standard output: No space left on device"},
      {{"scene", "dump", scene}, "cannot write standard output"},
      {{"--version"}, "cannot write standard output"},
      {{"play", "--headless", "--stage", "1", "--seconds", "1", "--audio-out", "/dev/full", "--data-dir", Data()},
       "cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : toFullDevice) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const GauntlaneRun run = GauntlaneRun::Of(c.args, RunOptions{.timeoutSeconds = kRunLimitSeconds, .stdoutFile = "/dev/full"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }

  // A disk that fills up: the file cut short is not left behind looking whole.
  const GauntlaneRun generate = GauntlaneRun::Of({"generate", "--out", (root / "out").string()},
                                                 RunOptions{.timeoutSeconds = kRunLimitSeconds, .fileSizeLimit = 8192});
  EXPECT_EQ(generate.exitCode, 1);
  EXPECT_THAT(generate.err, HasSubstr("cannot write " + (root / "out").string()));
  for (const auto& e : fs::recursive_directory_iterator(root / "out")) {
    if (!e.is_regular_file()) continue;
    EXPECT_LT(e.file_size(), 8192u) << e.path();
  }
}

// The simulated SDKs' traffic files are records kept across runs: a disk that fills up while
// one is written fails the run, naming the file, and costs only the line cut short (the run
// used to end 0 with a torn last line).
TEST_F(CheckedOutputTest, ATrafficFileThatFillsTheDiskFailsTheRunAndKeepsEarlierLines) {
  constexpr std::uint64_t kLimit = 256 * 1024;
  const fs::path data = root / "data";
  fs::create_directories(data);
  // Earlier runs' lines up to 10 bytes short of the limit: no line of this run fits.
  std::string earlier;
  while (earlier.size() + 200 < kLimit) earlier += "{\"kind\":\"call\",\"name\":\"InitializeSdk\",\"t\":0.0}\n";
  earlier += "{\"pad\":\"" + std::string(kLimit - 10 - earlier.size() - 10, 'x') + "\"}\n";
  for (const char* name : {"ads.jsonl", "attribution.jsonl"}) std::ofstream(data / name, std::ios::binary) << earlier;
  const GauntlaneRun run = GauntlaneRun::Of({"play", "--headless", "--autoplay", "--stages", "1", "--data-dir", Data()},
                                            RunOptions{.timeoutSeconds = kRunLimitSeconds, .fileSizeLimit = kLimit});
  EXPECT_EQ(run.exitCode, 1);
  for (const char* name : {"ads.jsonl", "attribution.jsonl"}) {
    EXPECT_THAT(run.err, HasSubstr("gauntlane: cannot write " + (data / name).string() + ": File too large\n"));
    const std::string kept = testing::ReadWholeFile(data / name);
    EXPECT_EQ(kept.size(), earlier.size()) << name;
    EXPECT_TRUE(kept == earlier) << name << " ends \"" << kept.substr(kept.size() - std::min<std::size_t>(kept.size(), 80)) << "\"";
  }
}

// SIGTERM and Ctrl-C end a recording run as its own end does: the header counts what is there.
TEST_F(CheckedOutputTest, ARecordingEndedByASignalKeepsATrueHeader) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const fs::path wav = root / ("run-" + std::to_string(signal) + ".wav");
    RunOptions options{.timeoutSeconds = kRunLimitSeconds};
    options.whileRunning = [&](int pid) {
      // Once a good part of a stage is recorded (the run would go on for all 55).
      for (int i = 0; i < 2000; ++i) {
        std::error_code ec;
        if (fs::file_size(wav, ec) > 2'000'000 && !ec) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      kill(pid, signal);
    };
    const GauntlaneRun run = GauntlaneRun::Of(
        {"play", "--headless", "--autoplay", "--stages", "55", "--audio-out", wav.string(), "--data-dir", Data()}, options);
    EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
    const std::string bytes = testing::ReadWholeFile(wav);
    ASSERT_GT(bytes.size(), 2'000'000u);
    EXPECT_EQ(testing::LittleEndian32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(testing::LittleEndian32(bytes, 40), bytes.size() - 44);
  }
}

}  // namespace
}  // namespace gl
