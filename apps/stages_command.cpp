// gauntlane stages check: loads every scene of the build list, runs it a few seconds
// headless, and prints its objects and layout rows; exit 1 when any scene fails.
//
//   gauntlane stages check [--seconds S] [--assets DIR] [SCENE...]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/asset_option.h"
#include "apps/commands.h"
#include "apps/option_values.h"
#include "game/game_components.h"
#include "director/main_system.h"
#include "engine/audio/audio_mixer.h"
#include "hero/hero_data_system.h"
#include "engine/engine.h"
#include "engine/engine_components.h"
#include "engine/scene/scene_switcher.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "stage/stage_catalog.h"

namespace gl::app {

namespace {

// The first error the log holds since it was last cleared, or empty.
std::string FirstError() {
  for (const LogEntry& e : Log::Entries())
    if (e.level == LogLevel::Error) return e.message;
  return {};
}

std::size_t ObjectCount() {
  std::size_t n = 0;
  ForEachLoadedObject([&](GameObject&) {
    ++n;
    return false;
  });
  return n;
}

// A name a scene's component gives that nothing answers to: an animator's controller or
// avatar, a sound's clip. A misspelt one plays nothing, without a word in play; here it fails
// the scene, naming the object. Empty when every name is known.
std::string UnknownName(World& world) {
  const AudioMixer& mixer = AudioMixer::Of(world);
  std::string problem;
  ForEachLoadedObject([&](GameObject& o) {
    const auto unknown = [&](const char* what, const std::string& name) {
      problem = "\"" + o.name() + "\" names the " + what + " \"" + name + "\", which does not exist";
    };
    if (const Animator* a = o.GetComponent<Animator>()) {
      if (!a->controller.empty() && !AnimationLibrary::FindController(a->controller)) unknown("animator controller", a->controller);
      else if (!a->avatar.empty() && !AnimationLibrary::FindAvatar(a->avatar)) unknown("avatar", a->avatar);
    }
    if (const AudioSource* s = o.GetComponent<AudioSource>(); problem.empty() && s && !s->clip.empty() && mixer.FindClip(s->clip) < 0)
      unknown("sound clip", s->clip);
    // The hero records name the controller and avatar each hero type switches to.
    if (const HeroDataSystem* roster = o.GetComponent<HeroDataSystem>())
      for (const Heros& hero : roster->heros) {
        if (!problem.empty()) break;
        if (!hero.animator.empty() && !AnimationLibrary::FindController(hero.animator)) unknown("animator controller", hero.animator);
        else if (!hero.avatar.empty() && !AnimationLibrary::FindAvatar(hero.avatar)) unknown("avatar", hero.avatar);
      }
    return !problem.empty();
  });
  return problem;
}

}  // namespace

int RunStages(Args& args) {
  constexpr const char* kUsage =
      "usage: gauntlane stages check [--seconds S] [--assets DIR] [SCENE...]\n\n"
      "  loads every scene of the build list, runs each S seconds headless (default 3)\n"
      "  and prints its object, enemy-row, item-row and minion-row counts; a scene fails when it\n"
      "  cannot be loaded or run, or when a component names an animator controller, avatar or\n"
      "  sound clip that does not exist\n";
  if (TakeHelp(args)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.empty() || args[0] != "check") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  args.erase(args.begin());
  if (!UseAssets(args)) return 1;
  double seconds = 3;
  if (auto s = TakeOption(args, "--seconds")) {
    const std::optional<double> value = ParseDecimal(*s);
    if (!value || *value < 0) {
      std::fprintf(stderr, "gauntlane: --seconds wants a number of seconds, not \"%s\"\n", s->c_str());
      return 2;
    }
    seconds = *value;
  }
  for (std::size_t i = 0; args.MayBeOption(i); ++i)
    if (args[i].starts_with("-")) {
      std::fprintf(stderr, "gauntlane: stages check does not know \"%s\" (see gauntlane stages --help)\n", args[i].c_str());
      return 2;
    }
  // Named scenes only, when some are given.
  std::vector<std::string> names = args.empty() ? StageCatalog::BuildList() : std::vector<std::string>(args);
  args.clear();
  WorldOptions options;
  options.quietLog = true;
  auto world = CreateWorld(options);
  RegisterEngineComponents();
  RegisterGameComponents();
  int failed = 0;
  for (const std::string& name : names) {
    Log::ClearEntries();
    const auto started = std::chrono::steady_clock::now();
    const bool loaded = SceneSwitcher::Of(*world).LoadFile(name);
    std::string why = loaded ? std::string() : FirstError();
    const std::size_t objects = loaded ? ObjectCount() : 0;
    // The load as a player waits for it: the file, then the first frame, where the stage
    // fills its hero pools.
    if (loaded) world->RunFrames(1);
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (loaded) world->RunSeconds(seconds);
    if (why.empty() && loaded) why = FirstError();
    if (why.empty() && loaded) why = UnknownName(*world);
    const bool isStage = name.rfind("Stage_", 0) == 0;
    const MainSystem* director = MainSystem::inst;
    if (why.empty() && isStage && !director) why = "no director in the scene";
    if (!loaded && why.empty()) why = "the scene did not load";
    if (!why.empty()) {
      ++failed;
      std::printf("%-9s FAILED: %s\n", name.c_str(), why.c_str());
      continue;
    }
    if (isStage) {
      std::printf("%-9s %5zu objects, %3zu enemy rows, %3zu item rows, %3zu minion rows (loaded in %.1f ms)\n",
                  name.c_str(), objects, director->enemysData.size(), director->itemsData.size(),
                  director->midderData.size(), loadMs);
    } else {
      std::printf("%-9s %5zu objects (loaded in %.1f ms)\n", name.c_str(), objects, loadMs);
    }
  }
  if (failed) std::printf("%d of %zu scenes failed\n", failed, names.size());
  return failed ? 1 : 0;
}

}  // namespace gl::app
