// The headless run's sound: a seeded stage rendered to a WAV file, read back as a player's
// ears would take it.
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
#include "support/run_gauntlane.h"

namespace {

namespace fs = std::filesystem;
using gl::testing::RunGauntlane;

struct Render {
  std::string bytes;
  double gameSeconds = 0;
};

Render Play(const fs::path& dir, const std::string& name, const std::string& seed) {
  const fs::path wav = dir / name;
  const auto outcome = RunGauntlane({"play", "--headless", "--autoplay", "--stage", "3", "--stages", "1", "--seed", seed,
                                     "--json", "--data-dir", (dir / ("data-" + name)).string(), "--audio-out",
                                     wav.string()});
  EXPECT_EQ(outcome.code, 0);
  Render r;
  std::ifstream in(wav, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  r.bytes = text.str();
  const auto stage = nlohmann::json::parse(outcome.out.substr(0, outcome.out.find('\n')));
  r.gameSeconds = stage["gameSeconds"].get<double>();
  return r;
}

TEST(SoundRender, ASeededStageRendersTheSameBytesAndSoundsThroughout) {
  const fs::path dir = fs::temp_directory_path() / ("gauntlane-sound-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const Render a = Play(dir, "a.wav", "7");
  const Render b = Play(dir, "b.wav", "7");
  fs::remove_all(dir);
  ASSERT_FALSE(a.bytes.empty());
  EXPECT_TRUE(a.bytes == b.bytes) << "the same seed, the same sound";

  gl::WavData wav;
  std::string error;
  ASSERT_TRUE(gl::DecodeWav(a.bytes, wav, error)) << error;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, 22050);
  // The run's real time is its game time but for slow motion; the sound lasts at least as
  // long as the stage took, to the frame.
  const double seconds = static_cast<double>(wav.samples.size()) / 2 / wav.sampleRate;
  EXPECT_GE(seconds + 1.0 / 60, a.gameSeconds);

  // Loud enough to hear in every second of the stage (the music carries the quiet parts),
  // and the effects rise over it somewhere.
  const std::size_t second = 2 * 22050;
  double loudest = 0;
  for (std::size_t at = 0; at + second <= wav.samples.size(); at += second) {
    double sum = 0;
    for (std::size_t i = at; i < at + second; ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
    const double rms = std::sqrt(sum / second);
    EXPECT_GT(rms, 300) << "silent around " << at / second << " s";
    loudest = std::max(loudest, rms);
  }
  EXPECT_GT(loudest, 3000);
}

}  // namespace
