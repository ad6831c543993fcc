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
#include "autopilot/autopilot.h"
#include "game/game_components.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_switcher.h"
#include "platform/scene.h"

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
bool Number(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

int DumpLive(Args& args) {
  const std::optional<std::string> stage = TakeOption(args, "--stage");
  const std::optional<std::string> at = TakeOption(args, "--at");
  const std::optional<std::string> seedText = TakeOption(args, "--seed");
  const std::filesystem::path dataDir = DataDir(args);
  double n = 0, seconds = 0, seed = 1;
  if (!stage || !at || !args.empty() || !Number(*stage, n) || n != std::floor(n) || !Number(*at, seconds) ||
      (seedText && (!Number(*seedText, seed) || seed != std::floor(seed)))) {
    std::fprintf(stderr, "usage: gauntlane scene dump --stage N --at SECONDS [--seed S] [--data-dir D]\n");
    return 2;
  }
  auto world = CreatePlayWorld(dataDir, static_cast<uint64_t>(seed));
  const std::string scene = "Stage_" + std::to_string(static_cast<long>(n));
  if (!SceneSwitcher::Of(*world).LoadFile(scene)) {
    std::fprintf(stderr, "gauntlane: the scene \"%s\" could not be loaded (see the error above)\n", scene.c_str());
    return 1;
  }
  Autopilot pilot(static_cast<uint64_t>(seed));
  constexpr double kFrameSeconds = 1.0 / 60.0;
  world->Frame(kFrameSeconds);
  const double start = world->time();
  while (world->time() - start + 1e-9 < seconds && !world->quitRequested()) {
    pilot.Step();
    world->Frame(kFrameSeconds);
  }
  const std::string dump = SceneDump::Text(world->activeScene());
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}
}  // namespace

int RunScene(Args& args) {
  if (args.size() == 2 && args[0] == "dump" && !args[1].starts_with("--")) return Dump(args[1]);
  if (!args.empty() && args[0] == "dump") {
    args.erase(args.begin());
    return DumpLive(args);
  }
  std::fprintf(stderr, "usage: gauntlane scene dump FILE | scene dump --stage N --at SECONDS [--seed S] [--data-dir D]\n");
  return 2;
}

}  // namespace gl::app
