// The window's speakers on a machine without any: SDL's disk driver stands in for the
// device, so the device path (SDL's audio thread drawing the mixer's stream) is heard as a
// file.
#include "viewer/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "platform/game_object.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace gl {
namespace {

TEST(AudioDevice, SdlsDiskDriverPlaysTheMixAt48kHzAndSilenceWhenSwitchedOff) {
  testing::TempFolder folder("gauntlane-disk-audio");
  const std::filesystem::path file = folder.path() / "out.raw";
  const testing::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const testing::ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
  std::string error;
  std::unique_ptr<AudioDevice> device = AudioDevice::Open(error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->sampleRate(), 48000);

  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  AudioMixer& mixer = AudioMixer::Of(*world);
  mixer.SetOutput(std::move(device));
  std::vector<float> tone(48000 * 20);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * i / 48000.0));
  AudioSource& source = GameObject::Create("Tone").AddComponent<AudioSource>();
  source.clip = "tone";
  source.spatial = false;
  source.playOnAwake = false;
  mixer.AddClip("tone", std::move(tone));
  source.Play();

  // The driver writes as the device would play: frames go on until it has half a second of
  // it, then half a second more with the sound switch off.
  const auto written = [&] {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0u : static_cast<std::size_t>(size);
  };
  const std::size_t half = 48000 * 2 * 2 / 2;  // bytes
  for (int i = 0; i < 20000 && written() < half; ++i) {
    world->RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  AudioListener::SetMasterVolume(0);
  const std::size_t switchedOff = written();
  for (int i = 0; i < 20000 && written() < switchedOff + half; ++i) {
    world->RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  mixer.SetOutput(nullptr);  // the device closes, its file complete
  AudioListener::SetMasterVolume(1);

  const std::string bytes = testing::ReadWholeFile(file);
  ASSERT_GE(bytes.size(), switchedOff + half);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  // The tone through the effects bus, in the tenth of a second before the switch went off...
  const std::size_t tenth = 4800 * 2;  // samples
  ASSERT_GE(switchedOff / 2, tenth);
  int16_t loudest = 0;
  for (std::size_t i = switchedOff / 2 - tenth; i < switchedOff / 2; ++i) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(samples[i])));
  EXPECT_NEAR(loudest, 0.5 * MixCore::kEffectsGain * 32767, 400);
  // ...and nothing in the last tenth, well after it.
  int16_t last = 0;
  for (std::size_t i = samples.size() - tenth; i < samples.size(); ++i) last = std::max<int16_t>(last, static_cast<int16_t>(std::abs(samples[i])));
  EXPECT_EQ(last, 0);
}

}  // namespace
}  // namespace gl
