#include "content/sound_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "bench/stage_run.h"
#include "bench/stage_sources.h"
#include "content/content_generator.h"
#include "game/game_components.h"
#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"

namespace gl::content {
namespace {

const std::vector<SoundClip>& Clips() {
  static const std::vector<SoundClip> clips = SoundLibrary::Clips();
  return clips;
}

bool IsLoop(const std::string& name) { return name.rfind("music_", 0) == 0 || name == "fever_loop"; }

// Every clip measured, as the closing table of the work shows them.
TEST(SoundLibrary, ClipsAreShortPeakBelowFullScaleAndFitTheBudget) {
  std::size_t bytes = 0;
  std::printf("| clip | length s | peak dBFS | centroid Hz |\n|---|---|---|---|\n");
  for (const SoundClip& c : Clips()) {
    const ClipMeasure m = Measure(c.clip.samples());
    std::printf("| %s | %.3f | %.1f | %.0f |\n", c.name.c_str(), m.seconds, 20 * std::log10(m.peak), m.centroidHz);
    EXPECT_GT(m.peak, 0.5) << c.name;
    EXPECT_LE(m.peak, 0.9 + 1e-6) << c.name;
    EXPECT_LE(m.seconds, IsLoop(c.name) ? 4.5 : 1.5) << c.name;
    bytes += 44 + 2 * c.clip.samples().size();
  }
  // Mono, 16-bit, 22.05 kHz: the whole library stays small enough for a browser download.
  EXPECT_LT(bytes, 2'000'000u);
}

TEST(SoundLibrary, BrightSoundsMeasureBrighterThanThuds) {
  std::map<std::string, double> centroid;
  for (const SoundClip& c : Clips()) centroid[c.name] = Measure(c.clip.samples()).centroidHz;
  for (const char* bright : {"pickup", "ui_click", "block_tick", "hit_berserker"})
    for (const char* dull : {"hit_musle", "trap_stone"})
      EXPECT_GT(centroid[bright], 2 * centroid[dull]) << bright << " against " << dull;
}

TEST(SoundLibrary, LoopsJoinWithoutAClickAndEffectsEndInSilence) {
  for (const SoundClip& c : Clips()) {
    const std::vector<float>& s = c.clip.samples();
    ASSERT_GT(s.size(), 2u);
    if (IsLoop(c.name)) {
      // The step across the seam is no bigger than steps inside the loop.
      float largest = 0;
      for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
      EXPECT_LE(std::abs(s.front() - s.back()), largest) << c.name;
    } else {
      EXPECT_LT(std::abs(s.back()), 0.01) << c.name << " stops with a click";
    }
  }
}

// What the generated stages ask for is what the library makes, and every clip is heard
// somewhere.
TEST(SoundLibrary, EveryStageSourceNamesAClipAndEveryClipHasASource) {
  std::vector<GeneratedFile> files;
  std::vector<StageSummary> stages;
  std::string error;
  ASSERT_TRUE(ContentGenerator::Generate(files, stages, error)) << error;
  std::set<std::string> made, asked;
  for (const SoundClip& c : Clips()) made.insert(c.name);
  for (const GeneratedFile& f : files) {
    if (f.path.rfind("scenes/Stage_", 0) != 0) continue;
    const std::string key = "\"type\":\"AudioSource\",\"fields\":{\"clip\":\"";
    for (std::size_t at = f.text.find(key); at != std::string::npos; at = f.text.find(key, at + 1)) {
      const std::size_t from = at + key.size();
      asked.insert(f.text.substr(from, f.text.find('"', from) - from));
    }
  }
  for (const std::string& name : asked) EXPECT_TRUE(made.count(name)) << name << " is asked for but never made";
  for (const std::string& name : made) EXPECT_TRUE(asked.count(name)) << name << " is made but never heard";
}

// The pick-up burst is a pooled effect: each time the pool hands it out it sounds, a step
// higher while the pick-ups come quickly.
TEST(StageSound, ThePooledPickupBurstSoundsEachTimeThePoolHandsItOut) {
  WorldOptions o;
  o.assetDir = GAUNTLANE_SOURCE_DIR "/assets";
  o.quietLog = true;
  auto world = CreateWorld(o);
  RegisterGameComponents();
  ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile("Stage_1"));
  world->RunSeconds(0.5);
  AudioMixer& mixer = AudioMixer::Of(*world);
  const int before = mixer.activeVoices();
  GameObject& spot = GameObject::Create("Spot");
  for (int i = 1; i <= 3; ++i) {
    GameObject* burst = PoolManager::GetGreenFX(spot.transform());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(mixer.activeVoices(), before + i) << "pick-up " << i;
    world->RunFrames(3);
  }
}

// An autoplayed stage, listened to by what started: each moment of the run sounds.
TEST(StageSound, AnAutoplayedStageSoundsItsMoments) {
  bench::StageRun run(bench::Stage(bench::kHeaviestStage));
  ASSERT_TRUE(run.Load());
  run.PlayToEnd();
  ASSERT_TRUE(run.Cleared());
  const AudioMixer& mixer = AudioMixer::Of(run.world());
  std::map<std::string, long> plays;
  for (const SoundClip& c : Clips()) plays[c.name] = mixer.soundsStarted(mixer.FindClip(c.name));
  for (const auto& [name, n] : plays) std::printf("  %-14s %ld\n", name.c_str(), n);
  EXPECT_GE(plays["pickup"], 5);
  EXPECT_EQ(plays["gate_rise"], 1);
  EXPECT_EQ(plays["gate_pass"], 1);
  EXPECT_GE(plays["slowmo"], 1);
  EXPECT_EQ(plays["fever_loop"], 1);
  EXPECT_EQ(plays[SoundLibrary::MusicFor((bench::kHeaviestStage - 1) / 5)], 1);
  EXPECT_EQ(plays["charge"] + plays["throw"], 2);
  EXPECT_GE(plays["block_tick"], 1);
  EXPECT_EQ(plays["clear_jingle"], 1);
  EXPECT_EQ(plays["star_fill"], 1);
  EXPECT_EQ(plays["score_count"], 1);
  long hits = 0;
  for (const char* hit : {"hit_thor", "hit_lover", "hit_berserker", "hit_cowboy", "hit_musle"}) hits += plays[hit];
  EXPECT_GE(hits, 5) << "the hero's hits";
}

}  // namespace
}  // namespace gl::content
