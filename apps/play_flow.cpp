// gauntlane play --headless: the whole app without a window, as on a phone: the splash,
// the stored stage, stage after stage with the result and failure screens, the ads where
// the placement rule puts them; optionally played by the autopilot, with a JSON report of
// every stage that ends.
//
//   gauntlane play --headless [--autoplay] [--stage N] [--stages K] [--seed S]
//                  [--seconds S] [--json] [--data-dir D] [--audio-out FILE.wav]
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "apps/commands.h"
#include "apps/option_values.h"
#include "apps/skill_option.h"
#include "apps/stage_record.h"
#include "apps/stage_watch.h"
#include "apps/stop_signals.h"
#include "boss/boss_holding_system.h"
#include "autopilot/autopilot.h"
#include "game/game_components.h"
#include "director/main_system.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/wav_recorder.h"
#include "engine/engine.h"
#include "engine/engine_components.h"
#include "engine/scene/asset_dir.h"
#include "engine/scene/scene_switcher.h"
#include "engine/store/store_system.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "publisher/identity/sundial.h"
#include "stage/progress_keys.h"
#include "stage/stage_catalog.h"

namespace gl::app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A stage that neither ends nor is left in this much game time is stuck.
constexpr double kStuckSeconds = 600;

struct FlowOptions {
  bool autoplay = false;
  bool json = false;
  std::optional<int> stage;
  std::optional<int> stages;
  std::optional<double> seconds;
  std::optional<std::string> audioOut;
  uint64_t seed = 1;
  AutopilotSkill skill;
};

bool Whole(const std::string& option, const std::string& text, long lo, long hi, long& out) {
  const std::optional<long long> v = ParseWhole(text);
  if (!v || *v < lo || *v > hi) {
    std::fprintf(stderr, "gauntlane: %s wants a whole number from %ld to %ld, not \"%s\"\n", option.c_str(), lo, hi,
                 text.c_str());
    return false;
  }
  out = static_cast<long>(*v);
  return true;
}

bool Parse(Args& args, FlowOptions& o) {
  TakeFlag(args, "--headless");
  o.autoplay = TakeFlag(args, "--autoplay");
  o.json = TakeFlag(args, "--json");
  if (!TakeStageOptions(args, o.stage, o.stages)) return false;
  if (auto s = TakeOption(args, "--seed")) {
    const std::optional<uint64_t> seed = ParseUnsigned(*s);
    if (!seed) {
      std::fprintf(stderr, "gauntlane: --seed wants a whole number, not \"%s\"\n", s->c_str());
      return false;
    }
    o.seed = *seed;
  }
  if (auto s = TakeOption(args, "--seconds")) {
    const std::optional<double> seconds = ParseDecimal(*s);
    if (!seconds || *seconds < 0) {
      std::fprintf(stderr, "gauntlane: --seconds wants a number of seconds, not \"%s\"\n", s->c_str());
      return false;
    }
    o.seconds = *seconds;
  }
  o.audioOut = TakeOption(args, "--audio-out");
  if (!TakeSkillOption(args, o.autoplay, o.skill)) return false;
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: play --headless does not know \"%s\" (see gauntlane play --help)\n", args[0].c_str());
    return false;
  }
  return true;
}


std::string Article(std::string_view type) { return (type == "int" ? "an " : "a ") + std::string(type); }

// One warning for each of the game's keys that the store holds as another type than the game
// reads: such a key reads as absent, so the player would quietly lose that progress.
void WarnOfMistypedKeys(const StoreSystem& store) {
  for (const ProgressKeys::Row& k : ProgressKeys::All()) {
    const StoreValue* value = store.Find(k.name);
    const std::string_view reads = TypeName(k.type);
    if (!value || StoreDatabase::TypeName(*value) == reads) continue;
    Log::Warning("store: \"" + std::string(k.name) + "\" holds " + Article(StoreDatabase::TypeName(*value)) +
                 " but the game reads " + Article(reads) + " there, so it reads as absent");
  }
}

}  // namespace

std::unique_ptr<World> CreatePlayWorld(const std::filesystem::path& dataDir, uint64_t seed) {
  WorldOptions options;
  options.dataDir = dataDir;
  options.seed = seed;
  auto world = CreateWorld(options);
  WarnOfMistypedKeys(StoreSystem::Of(*world));
  RegisterEngineComponents();
  RegisterGameComponents();
  // The identity library starts itself once the first scene has loaded, as on a phone.
  Brindle::Sundial::Install();
  return world;
}

bool TakeStageOptions(Args& args, std::optional<int>& stage, std::optional<int>& stages) {
  long v = 0;
  if (auto s = TakeOption(args, "--stage")) {
    if (!Whole("--stage", *s, 1, StageCatalog::kStages, v)) return false;
    stage = static_cast<int>(v);
  }
  if (auto s = TakeOption(args, "--stages")) {
    if (!Whole("--stages", *s, 1, 100000, v)) return false;
    stages = static_cast<int>(v);
  }
  return true;
}

int EndedStages::Observe() {
  if (MainSystem::inst != director_) {
    if (director_ && ended_) ++count_;
    director_ = MainSystem::inst;
    ended_ = false;
  }
  if (const MainSystem* d = director_) {
    if (d->failCanvas && d->failCanvas->activeInHierarchy()) ended_ = true;
    if (const BossHoldingSystem* fight = BossHoldingSystem::inst; fight && fight->clearUI && fight->clearUI->activeInHierarchy())
      ended_ = true;
  }
  return count_;
}

int RunHeadlessPlay(Args& args, const std::filesystem::path& dataDir) {
  FlowOptions o;
  if (!Parse(args, o)) return 2;
  if (!LockDataFolder(dataDir, "gauntlane play --headless")) return 1;
  if (o.audioOut && o.seconds && *o.seconds > WavRecorder::LongestSeconds()) {
    std::fprintf(stderr, "gauntlane: --audio-out: a WAV file holds at most %.0f s of the game's sound (4 GiB), not %s s\n",
                 WavRecorder::LongestSeconds(), NumberText(static_cast<float>(*o.seconds)).c_str());
    return 2;
  }
  auto world = CreatePlayWorld(dataDir, o.seed);
  // Nothing looks at a headless run: only what physics feels is posed.
  Animator::PoseForSimulation();
  // The recording is the mixer's; finished here, so that its failure is told.
  WavRecorder* recording = nullptr;
  if (o.audioOut) {
    // The whole run's sound, frame after frame of game time, as the game would play it.
    std::string error;
    auto recorder = WavRecorder::Create(*o.audioOut, error);
    if (!recorder) {
      std::fprintf(stderr, "gauntlane: %s\n", error.c_str());
      return 1;
    }
    recording = recorder.get();
    AudioMixer::Of(*world).SetOutput(std::move(recorder));
  }
  const auto recorded = [&]() {
    if (!recording) return true;
    std::string error;
    const bool whole = recording->Finish(error);
    if (!whole) std::fprintf(stderr, "gauntlane: %s\n", error.c_str());
    recording = nullptr;
    return whole;
  };
  const std::string first = o.stage ? StageCatalog::SceneName(*o.stage) : SceneManager::BuildList().front();
  if (!SceneSwitcher::Of(*world).LoadFile(first)) {
    std::fprintf(stderr, "gauntlane: the scene \"%s\" could not be loaded from %s (see the error above)\n", first.c_str(),
                 SceneFilePath(first).string().c_str());
    return 1;
  }
  std::unique_ptr<Autopilot> pilot = o.autoplay ? std::make_unique<Autopilot>(o.seed, o.skill) : nullptr;
  if (!o.seconds && !o.stages)
    std::fprintf(stderr, "gauntlane: running headless until the game quits (Ctrl-C stops it; --seconds S or --stages K end sooner)\n");

  StageRecord current;
  StageWatch watch;
  int ended = 0;
  const auto finish = [&]() {
    if (current.director && current.ended()) {
      std::puts(current.Report(o.json).c_str());
      std::fflush(stdout);
      ++ended;
    }
  };
  CatchStopSignals();
  while (!world->quitRequested() && !StopSignal()) {
    if (pilot) pilot->Step();
    world->Frame(kFrameSeconds);
    if (watch.Check(*world)) {
      // A stage that ended before the next one failed to load was played and saved all the same.
      finish();
      std::fprintf(stderr, "gauntlane: the game cannot go on (see the error above); the headless run ends\n");
      return 1;
    }
    if (MainSystem::inst != current.director) {
      // The stage was left: by "next", "retry", or a load from the splash.
      finish();
      if (o.stages && ended >= *o.stages) break;
      current = StageRecord{};
      current.director = MainSystem::inst;
      if (current.director) {
        current.stage = current.director->stageLevel;
        current.startTime = world->time();
        current.startFrame = world->frameCount();
      }
    }
    current.Observe(*world);
    if (o.seconds && world->time() + 1e-9 >= *o.seconds) break;
    if (recording && recording->full()) break;
    if (current.director && current.seconds > kStuckSeconds) {
      std::fprintf(stderr, "gauntlane: Stage_%d has run %.0f s of game time without ending\n", current.stage, current.seconds);
      return 1;
    }
  }
  if (StopSignal()) {
    // Ctrl-C, SIGTERM or SIGHUP: the outputs are finished as on a run's own end.
    recorded();
    return StopExitCode();
  }
  if (!o.stages) finish();
  if (!o.json) std::printf("ran %ld frames headless (%.3f s of game time), %d stages ended\n", world->frameCount(), world->time(), ended);
  const bool whole = recorded();
  const bool saved = ProgressSaved(*world);
  const bool kept = RecordsKept(*world);
  return saved && kept && whole ? 0 : 1;
}

}  // namespace gl::app
