#include "content/sound_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>
#include <memory>
#include <set>
#include <string>

#include "bench/stage_run.h"
#include "boss/boss_stage_manager.h"
#include "bench/stage_sources.h"
#include "content/content_generator.h"
#include "game/game_components.h"
#include "hero/player_controller.h"
#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "platform/game_object.h"
#include "content/world_theme.h"
#include "pools/pool_manager.h"
#include "sound/sound_clips.h"

namespace gl::content {
namespace {

using sound::ClipMeasure;
using sound::Measure;
using sound::SoundClip;

const std::vector<SoundClip>& Clips() {
  static const std::vector<SoundClip> clips = sound::SoundClips();
  return clips;
}

bool IsLoop(const std::string& name) { return name.rfind("music_", 0) == 0 || name == sound::kFeverMusic; }

// Every clip measured, as the closing table of the work shows them.
TEST(SoundLibrary, ClipsAreShortPeakBelowFullScaleAndFitTheBudget) {
  std::size_t bytes = 0;
  std::printf("| clip | length s | peak dBFS | centroid Hz |\n|---|---|---|---|\n");
  for (const SoundClip& c : Clips()) {
    const ClipMeasure m = Measure(c.clip.samples());
    std::printf("| %s | %.3f | %.1f | %.0f |\n", c.name.c_str(), m.seconds, 20 * std::log10(m.peak), m.centroidHz);
    EXPECT_GT(m.peak, 0.5) << c.name;
    EXPECT_LE(m.peak, (IsLoop(c.name) ? 0.95 : 0.9) + 1e-6) << c.name;
    EXPECT_LE(m.seconds, IsLoop(c.name) ? 11 : 2.5) << c.name;
    bytes += 44 + 2 * c.clip.samples().size();
  }
  // Mono, 16-bit, 48 kHz: the files the desktop reads (the page makes its own at load).
  std::printf("%zu bytes\n", bytes);
  EXPECT_LT(bytes, 8'000'000u);
}

TEST(SoundLibrary, BrightSoundsMeasureBrighterThanThuds) {
  std::map<std::string, double> centroid;
  for (const SoundClip& c : Clips()) centroid[c.name] = Measure(c.clip.samples()).centroidHz;
  // Four bright clips against two dull ones, each by more than a factor of two: a thud at 400 Hz
  // needs its bright partners above 800 Hz.
  for (const char* bright : {"pickup", "ui_click", "block_tick", "hit_berserker"})
    for (const char* dull : {"hit_musle", "trap_stone"})
      EXPECT_GT(centroid[bright], 2 * centroid[dull]) << bright << " against " << dull;
}

TEST(SoundLibrary, LoopsJoinWithoutAClickAndEffectsEndInSilence) {
  for (const SoundClip& c : Clips()) {
    const std::vector<float>& s = c.clip.samples();
    // Guards front() and back() below, and makes sure a loop has at least one inner step to
    // compare the seam with.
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

// What the generated scenes ask for is what the library makes, and every clip is heard
// somewhere.
TEST(SoundLibrary, EveryStageSourceNamesAClipAndEveryClipHasASource) {
  std::vector<GeneratedFile> files;
  std::vector<StageSummary> stages;
  std::string error;
  ASSERT_TRUE(ContentGenerator::Generate(files, stages, error)) << error;
  std::set<std::string> made, asked;
  for (const SoundClip& c : Clips()) made.insert(c.name);
  for (const GeneratedFile& f : files) {
    if (f.path.rfind("scenes/", 0) != 0) continue;
    const std::string key = "\"type\":\"AudioSource\",\"fields\":{\"clip\":\"";
    for (std::size_t at = f.text.find(key); at != std::string::npos; at = f.text.find(key, at + 1)) {
      const std::size_t from = at + key.size();
      asked.insert(f.text.substr(from, f.text.find('"', from) - from));
    }
  }
  for (const std::string& name : asked) EXPECT_TRUE(made.count(name)) << name << " is asked for but never made";
  for (const std::string& name : made) EXPECT_TRUE(asked.count(name)) << name << " is made but never heard";
}

// However slowly the boss flies, each multiplier block of a lane ticks higher than the one
// before it: the pitch goes with the block's place on the track, never with the time
// between the ticks.
TEST(SoundLibrary, EachMultiplierBlockTicksHigherThanTheOneBefore) {
  std::vector<GeneratedFile> files;
  std::vector<StageSummary> stages;
  std::string error;
  ASSERT_TRUE(ContentGenerator::Generate(files, stages, error)) << error;
  int lanes = 0;
  for (const GeneratedFile& f : files) {
    if (f.path.rfind("scenes/Stage_", 0) != 0) continue;
    const auto scene = nlohmann::json::parse(f.text);
    // Each spawner's blocks, in the order the boss meets them: their ticks' pitches.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
      std::vector<double> pitches;
      for (const auto& block : o.value("children", nlohmann::json::array())) {
        double pitch = -1, climb = 0;
        bool scaler = false;
        for (const auto& c : block.value("components", nlohmann::json::array())) {
          scaler = scaler || c.value("type", "") == "ScoreScaler";
          if (c.value("type", "") == "AudioSource" && c["fields"].value("clip", "") == "block_tick") {
            pitch = c["fields"].value("pitch", 1.0);
            climb = c["fields"].value("climb", 0.0);
          }
        }
        if (!scaler) continue;
        EXPECT_GT(pitch, 0) << f.path << ": a block without its tick";
        EXPECT_EQ(climb, 0) << f.path;
        pitches.push_back(pitch);
      }
      if (pitches.size() > 1) {
        ++lanes;
        for (std::size_t i = 1; i < pitches.size(); ++i) EXPECT_GT(pitches[i], pitches[i - 1] * 1.05) << f.path << " block " << i;
      }
      for (const auto& c : o.value("children", nlohmann::json::array())) visit(c);
    };
    for (const auto& o : scene["objects"]) visit(o);
  }
  EXPECT_GE(lanes, 55);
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
  // Whatever already sounds after half a second of the stage is the baseline, so the checks below
  // see only what the bursts add.
  const int before = mixer.activeVoices();
  GameObject& spot = GameObject::Create("Spot");
  for (int i = 1; i <= 3; ++i) {
    GameObject* burst = PoolManager::GetGreenFX(spot.transform());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(mixer.activeVoices(), before + i) << "pick-up " << i;
    // The gap is short enough that earlier bursts are still sounding; the third hand-out is
    // expected to bring the count to before + 3.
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
  EXPECT_EQ(plays[SoundLibrary::MusicFor(ThemeIndex(ThemeForStage(bench::kHeaviestStage)))], 1);
  EXPECT_EQ(plays[sound::kBossMusic], 1);
  // The enemies brace as the hero comes and are knocked away by its blow: the running
  // hero's, and no other type's.
  EXPECT_GE(plays["brace"], 5);
  const PlayerController* hero = PlayerController::inst;
  ASSERT_NE(hero, nullptr);
  const char* knocks[] = {"knock_thor", "knock_lover", "knock_berserker", "knock_cowboy", "knock_musle"};
  for (int type = 0; type < 5; ++type) {
    if (type == hero->type) EXPECT_GE(plays[knocks[type]], 5) << knocks[type];
    else EXPECT_EQ(plays[knocks[type]], 0) << knocks[type];
  }
  EXPECT_EQ(plays["charge"] + plays["throw"], 2);
  // The finisher's hits on the standing boss and the blast that launches it; one landing.
  EXPECT_GE(plays["boss_hit"], 2);
  EXPECT_EQ(plays["boss_fall"], 1);
  EXPECT_GE(plays["block_tick"], 1);
  EXPECT_EQ(plays["clear_jingle"], 1);
  EXPECT_EQ(plays["star_fill"], 1);
  EXPECT_EQ(plays["coin"], 1);
  EXPECT_EQ(plays["score_count"], 1);
  long hits = 0;
  for (const char* hit : {"hit_thor", "hit_lover", "hit_berserker", "hit_cowboy", "hit_musle"}) hits += plays[hit];
  EXPECT_GE(hits, 5) << "the hero's hits";
}

// Keeps the run's sound as the headless recorder writes it.
class Capture final : public AudioOutput {
 public:
  explicit Capture(std::vector<int16_t>& into) : into_(into) {}
  void Write(const int16_t* samples, int frames) override { into_.insert(into_.end(), samples, samples + 2 * frames); }

 private:
  std::vector<int16_t>& into_;
};

// The energy of `s` over [from, to), of both channels.
double Energy(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return sum;
}

// The boss's blows and its fall are heard over everything else that plays with them: the
// stage rendered as the recorder writes it, and again with those two sources silent, tells
// what they add to the mix.
TEST(StageSound, TheBosssBlowsAndFallStandOutOfTheMix) {
  struct Render {
    std::vector<int16_t> heard;
    std::size_t firstHit = 0, landing = 0;  // where each starts, in samples
  };
  const auto render = [](int stage, bool withBoss) {
    Render r;
    bench::StageRun run(bench::Stage(stage));
    AudioMixer& mixer = AudioMixer::Of(run.world());
    mixer.SetOutput(std::make_unique<Capture>(r.heard));
    EXPECT_TRUE(run.Load());
    if (!withBoss)
      for (const char* name : {"Boss Hit", "Boss Fall"})
        ForEachLoadedObject([&](GameObject& o) {
          if (o.name() == name) o.GetComponent<AudioSource>()->volume = 0;
          return false;
        });
    const int hit = mixer.FindClip("boss_hit"), fall = mixer.FindClip("boss_fall");
    for (int frame = 0; frame < bench::StageRun::kMaxStageFrames && !bench::StageRun::Cleared(); ++frame) {
      const std::size_t before = r.heard.size();
      run.Step();
      if (!r.firstHit && mixer.soundsStarted(hit) > 0) r.firstHit = before;
      if (!r.landing && mixer.soundsStarted(fall) > 0) r.landing = before;
    }
    EXPECT_TRUE(bench::StageRun::Cleared());
    return r;
  };
  for (int stage : {1, 40}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Render with = render(stage, true), without = render(stage, false);
    ASSERT_EQ(with.heard.size(), without.heard.size());
    ASSERT_GT(with.firstHit, 0u);
    ASSERT_GT(with.landing, with.firstHit);
    ASSERT_EQ(with.landing, without.landing) << "the same run";
    std::vector<int16_t> added(with.heard.size());
    for (std::size_t i = 0; i < added.size(); ++i) added[i] = static_cast<int16_t>(with.heard[i] - without.heard[i]);
    const std::size_t window = 2 * 48000 * 3 / 10;  // 0.3 s of both channels
    // A blow sits in the rain of the hero's strikes, no more than 6 dB under all the rest;
    // the fall is the moment, louder than all the rest.
    struct Moment {
      const char* what;
      std::size_t at;
      double least;  // dB over the rest of the mix
    };
    for (const Moment& m : {Moment{"the first blow", with.firstHit, -6}, Moment{"the fall", with.landing, 0}}) {
      const double over = 10 * std::log10(Energy(added, m.at, m.at + window) / Energy(without.heard, m.at, m.at + window));
      std::printf("stage %d: %s %+.1f dB over the rest of the mix\n", stage, m.what, over);
      EXPECT_GT(over, m.least) << m.what;
    }
  }
}

// The music follows the game: the world's loop through the run, the fever tune while
// fever lasts, the arena's once the hero is in, never a gap; each world a loop of its own.
TEST(StageSound, TheMusicFollowsTheGameWithoutAGap) {
  std::map<int, std::string> runLoop;
  for (int stage : {1, 40, bench::kHeaviestStage}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    bench::StageRun run(bench::Stage(stage));
    ASSERT_TRUE(run.Load());
    const AudioMixer& mixer = AudioMixer::Of(run.world());
    const auto heard = [&] {
      const int clip = mixer.audibleMusic();
      return clip < 0 ? std::string("(none)") : mixer.clip(clip).name;
    };
    std::map<std::string, std::set<std::string>> byPhase;
    int silentFrames = 0;
    for (int frame = 0; frame < bench::StageRun::kMaxStageFrames && !bench::StageRun::Ended(); ++frame) {
      run.Step();
      const std::string now = heard();
      if (now == "(none)") ++silentFrames;
      const BossStageManager* arena = BossStageManager::inst;
      if (arena && arena->entered()) byPhase["arena"].insert(now);
      else if (bench::StageRun::InPhase(bench::StageRun::Phase::Fever, true)) byPhase["fever"].insert(now);
      else if (bench::StageRun::InPhase(bench::StageRun::Phase::MidRun, true)) byPhase["run"].insert(now);
    }
    ASSERT_TRUE(bench::StageRun::Cleared());
    EXPECT_EQ(silentFrames, 0);
    const std::string theme = SoundLibrary::MusicFor(ThemeIndex(ThemeForStage(stage)));
    EXPECT_EQ(byPhase["run"], std::set<std::string>{theme});
    // The last stage has a fever section, the others may.
    if (stage == bench::kHeaviestStage) {
      EXPECT_TRUE(byPhase.count("fever"));
    }
    if (byPhase.count("fever")) {
      // The stage's loop only in the first frames of fever, as the two cross.
      EXPECT_TRUE(byPhase["fever"].count(sound::kFeverMusic));
    }
    // The hero comes into the arena, the boss's tune takes over and stays.
    EXPECT_TRUE(byPhase["arena"].count(sound::kBossMusic));
    EXPECT_EQ(heard(), sound::kBossMusic);
    runLoop[stage] = theme;
  }
  EXPECT_NE(runLoop[1], runLoop[40]) << "stages of different worlds play different loops";
}

}  // namespace
}  // namespace gl::content
