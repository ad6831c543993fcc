// The run's recording keeps a true header: its sizes are those of the samples in the file,
// also when the recording stops at the most a WAV file can hold.
#include "engine/audio/wav_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/wav_format.h"

#include "support/temp_folder.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct WavRecorderTest : ::testing::Test {
  testing::TempFolder scratch{"gl-wav"};
  const fs::path dir = scratch.path();
};

// Writes blocks of 100 frames, finishes, and reads the file back. A recording cut short makes
// Finish return false, yet its file must still decode, so the header checks run for both cases.
TEST_F(WavRecorderTest, TheHeaderCountsTheSamplesWrittenAndStopsAtTheLimit) {
  struct Case {
    const char* what;
    uint64_t limit;
    int blocks;            // of 100 frames each
    int64_t frames;        // kept
    bool whole;
  };
  const std::vector<Case> cases = {
      {"within the limit", WavRecorder::kMaxDataBytes, 5, 500, true},
      {"past the limit", 1002, 5, 250, false},  // 250 whole frames of 4 bytes fit in 1002
  };
  const std::vector<int16_t> block(100 * AudioOutput::kChannels, 1234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases use the same name. The second file is shorter, so its size check also shows that
    // Create replaces what was there.
    const fs::path file = dir / "run.wav";
    std::string error;
    auto recorder = WavRecorder::Create(file, error, c.limit);
    ASSERT_TRUE(recorder) << error;
    // With the limit of 1002, two blocks take 800 bytes, the third fits only 50 of its frames into
    // the 202 left, and the last two add nothing: 250 frames, or 1000 bytes.
    for (int i = 0; i < c.blocks; ++i) recorder->Write(block.data(), 100);
    EXPECT_EQ(recorder->full(), !c.whole);
    EXPECT_EQ(recorder->Finish(error), c.whole);
    if (!c.whole) {
      EXPECT_THAT(error, HasSubstr("the most a WAV file holds"));
    }
    const std::string bytes = testing::ReadWholeFile(file);
    const uint64_t data = static_cast<uint64_t>(c.frames) * AudioOutput::kChannels * 2;
    ASSERT_EQ(bytes.size(), 44 + data);
    // The RIFF size at offset 4 leaves out the first 8 bytes of the file, so it is 44 - 8 = 36
    // more than the data size at offset 40.
    EXPECT_EQ(testing::LittleEndian32(bytes, 4), 36 + data);
    EXPECT_EQ(testing::LittleEndian32(bytes, 40), data);
    WavData wav;
    EXPECT_TRUE(DecodeWav(bytes, wav, error)) << error;
  }
}

// The device /dev/full opens normally but refuses data for lack of space, so Create succeeds and
// the failure is reported by Finish.
TEST_F(WavRecorderTest, AFullDiskFailsTheRecordingByName) {
  std::string error;
  auto recorder = WavRecorder::Create("/dev/full", error);
  ASSERT_TRUE(recorder) << error;
  const std::vector<int16_t> block(4096 * AudioOutput::kChannels, 7);
  for (int i = 0; i < 8; ++i) recorder->Write(block.data(), 4096);
  EXPECT_FALSE(recorder->Finish(error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
}

}  // namespace
}  // namespace gl
