// gauntlane scene dump FILE: reads a scene file as the game would and prints its hierarchy,
// components and every field value as JSON; a file with an error prints its one message.
// gauntlane scene dump --stage N --at SECONDS [--seed S] [--data-dir D]: the same picture of
// the live stage of an autoplayed headless run, that many seconds of game time after its load
// (the poses of its figures, the state each animator plays).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "apps/commands.h"
#include "apps/option_values.h"
#include "autopilot/autopilot.h"
#include "game/game_components.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_switcher.h"
#include "platform/scene.h"
#include "stage/stage_catalog.h"

namespace gl::app {

namespace {
// Every layer that brings component types registers them here before a scene file is read.
// The game's RegisterGameComponents() joins this list once the game's components exist.
void (*const kComponentRegistrations[])() = {
    RegisterEngineComponents,
    RegisterGameComponents,
};

int Dump(const std::string& file) {
  std::string text, error;
  if (!SceneBuilder::ReadFile(file, text, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (auto registration : kComponentRegistrations) registration();
  World world(WorldOptions{.quietLog = true});
  const std::string sceneName = std::filesystem::path(file).stem().string();
  SceneBuilder builder(world, file, sceneName, SceneManager::BuildIndexOf(sceneName));
  if (!builder.Parse(text) || !builder.Step(std::numeric_limits<std::size_t>::max())) {
    std::fprintf(stderr, "%s\n", builder.error().c_str());
    return 1;
  }
  const std::string dump = SceneDump::Text(*builder.scene());
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}
constexpr const char* kUsage =
    "usage: gauntlane scene dump FILE | scene dump --stage N --at SECONDS [--seed S] [--data-dir D]\n";
constexpr const char* kHelp =
    "\n"
    "  scene dump FILE          a scene file's hierarchy, components and fields as JSON\n"
    "  scene dump --stage N     the same for Stage_N (1 to 55) of an autoplayed headless run,\n"
    "    --at SECONDS           that many seconds of game time after its load (0 to 3600)\n"
    "    --seed S               the seed of the run and the autopilot (default 1)\n"
    "    --data-dir D           the data folder the run reads its progress from\n";
// A dump is of a moment in one stage; an hour of game time is far past any stage's end.
constexpr double kLongestAt = 3600;

int DumpLive(Args& args) {
  const std::optional<std::string> stage = TakeOption(args, "--stage");
  const std::optional<std::string> at = TakeOption(args, "--at");
  const std::optional<std::string> seedText = TakeOption(args, "--seed");
  const std::filesystem::path dataDir = DataDir(args);
  if (!stage || !at || !args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::optional<long long> n = ParseWhole(*stage);
  if (!n || *n < 1 || *n > StageCatalog::kStages) {
    std::fprintf(stderr, "gauntlane: --stage wants a whole number from 1 to %d, not \"%s\"\n", StageCatalog::kStages,
                 stage->c_str());
    return 2;
  }
  const std::optional<double> seconds = ParseDecimal(*at);
  if (!seconds || *seconds < 0 || *seconds > kLongestAt) {
    std::fprintf(stderr, "gauntlane: --at wants a number of seconds from 0 to %.0f, not \"%s\"\n", kLongestAt,
                 at->c_str());
    return 2;
  }
  const std::optional<uint64_t> seed = seedText ? ParseUnsigned(*seedText) : std::optional<uint64_t>(1);
  if (!seed) {
    std::fprintf(stderr, "gauntlane: --seed wants a whole number, not \"%s\"\n", seedText->c_str());
    return 2;
  }
  if (!LockDataFolder(dataDir, "gauntlane scene dump")) return 1;
  auto world = CreatePlayWorld(dataDir, *seed);
  const std::string scene = "Stage_" + std::to_string(*n);
  if (!SceneSwitcher::Of(*world).LoadFile(scene)) {
    std::fprintf(stderr, "gauntlane: the scene \"%s\" could not be loaded (see the error above)\n", scene.c_str());
    return 1;
  }
  Autopilot pilot(*seed);
  constexpr double kFrameSeconds = 1.0 / 60.0;
  world->Frame(kFrameSeconds);
  const double start = world->time();
  while (world->time() - start + 1e-9 < *seconds && !world->quitRequested()) {
    pilot.Step();
    world->Frame(kFrameSeconds);
  }
  const std::string dump = SceneDump::Text(world->activeScene());
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}
}  // namespace

int RunScene(Args& args) {
  if (TakeHelp(args)) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (args.size() == 2 && args[0] == "dump" && (!args.MayBeOption(1) || !args[1].starts_with("-"))) return Dump(args[1]);
  if (!args.empty() && args[0] == "dump") {
    args.erase(args.begin());
    return DumpLive(args);
  }
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace gl::app
