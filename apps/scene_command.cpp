// gauntlane scene dump FILE: reads a scene file as the game would and prints its hierarchy,
// components and every field value as JSON; a file with an error prints its one message.
#include <cstdio>
#include <filesystem>
#include <limits>

#include "apps/commands.h"
#include "director/game_components.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_dump.h"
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
}  // namespace

int RunScene(Args& args) {
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  std::fprintf(stderr, "usage: gauntlane scene dump FILE\n");
  return 2;
}

}  // namespace gl::app
