// The headless run's sound: seeded stages rendered to WAV files, read back as a player's
// ears and a loudness meter would take them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/wav_format.h"
#include "support/loudness.h"
#include "support/run_gauntlane.h"

namespace {

namespace fs = std::filesystem;
using gl::testing::RunGauntlane;

struct Render {
  std::string bytes;
  double gameSeconds = 0;
};

Render Play(const fs::path& dir, const std::string& name, int stage, const std::string& seed) {
  const fs::path wav = dir / name;
  const auto outcome = RunGauntlane({"play", "--headless", "--autoplay", "--stage", std::to_string(stage), "--stages", "1",
                                     "--seed", seed, "--json", "--data-dir", (dir / ("data-" + name)).string(),
                                     "--audio-out", wav.string()});
  EXPECT_EQ(outcome.code, 0);
  Render r;
  std::ifstream in(wav, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  r.bytes = text.str();
  const auto line = nlohmann::json::parse(outcome.out.substr(0, outcome.out.find('\n')));
  r.gameSeconds = line["gameSeconds"].get<double>();
  return r;
}

struct SoundRender : ::testing::Test {
  const fs::path dir = fs::temp_directory_path() / ("gauntlane-sound-" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SoundRender, ASeededStageRendersTheSameBytes) {
  const Render a = Play(dir, "a.wav", 3, "7");
  const Render b = Play(dir, "b.wav", 3, "7");
  ASSERT_FALSE(a.bytes.empty());
  EXPECT_TRUE(a.bytes == b.bytes) << "the same seed, the same sound";
}

// A whole stage, the first and one of the last, at phone loudness with room under full
// scale, and sounding in every second of it.
TEST_F(SoundRender, AWholeStageIsAtPhoneLoudnessUnderFullScaleAndSoundsThroughout) {
  for (int stage : {1, 40}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Render r = Play(dir, "stage.wav", stage, "1");
    gl::WavData wav;
    std::string error;
    ASSERT_TRUE(gl::DecodeWav(r.bytes, wav, error)) << error;
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 48000);
    // The run's real time is its game time but for slow motion; the sound lasts at least
    // as long as the stage took, to the frame.
    const double seconds = static_cast<double>(wav.samples.size()) / 2 / wav.sampleRate;
    EXPECT_GE(seconds + 1.0 / 60, r.gameSeconds);

    const gl::testing::Loudness loudness = gl::testing::MeasureLoudness(wav.samples);
    std::printf("stage %d: %.1f LUFS, true peak %.2f dBTP\n", stage, loudness.integratedLufs, loudness.truePeakDb);
    EXPECT_NEAR(loudness.integratedLufs, -16, 2);
    EXPECT_LE(loudness.truePeakDb, -1.0);

    // The music carries every second (at least -40 dB of full scale), the effects rise
    // over it somewhere.
    const std::size_t second = 2 * 48000;
    double loudest = 0;
    for (std::size_t at = 0; at + second <= wav.samples.size(); at += second) {
      double sum = 0;
      for (std::size_t i = at; i < at + second; ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
      const double rms = std::sqrt(sum / second);
      EXPECT_GT(rms, 330) << "silent around " << at / second << " s";
      loudest = std::max(loudest, rms);
    }
    EXPECT_GT(loudest, 3000);
  }
}

}  // namespace
