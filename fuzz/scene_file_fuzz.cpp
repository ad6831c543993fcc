// Feeds arbitrary text to the scene file loader with every engine and game component type
// registered, as a damaged or hostile scene file would reach it. Besides not crashing, the
// loader must keep its word: a refused file gets one message that names it and leaves no
// object behind, and a built scene's dump reads back as the same scene.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_components.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_dump.h"
#include "fuzz/fuzz_check.h"
#include "platform/log.h"

namespace gl {
namespace {

constexpr std::string_view kLabel = "fuzz/Stage_7.json";

std::size_t ObjectCount(World& world) {
  std::size_t n = world.persistentScene().objects().size();
  for (const auto& scene : world.scenes()) n += scene->objects().size();
  return n;
}

// Builds `text`; the dump of the built scene, or nothing when the file is refused.
std::optional<std::string> BuildAndDump(World& world, std::string_view text) {
  const std::size_t before = ObjectCount(world);
  std::string error;
  std::unique_ptr<Scene> scene = SceneBuilder::Build(world, text, std::string(kLabel), "Stage_7", 7, error);
  if (!scene) {
    FuzzCheck(error.starts_with(std::string(kLabel) + ": ") && error.size() > kLabel.size() + 2,
              "a refused file gets a message that names it");
    FuzzCheck(error.find('\n') == std::string::npos, "the message is one line");
    FuzzCheck(ObjectCount(world) == before, "a refused file leaves no object behind");
    return std::nullopt;
  }
  FuzzCheck(error.empty(), "a built scene reports no error");
  std::string dump = SceneDump::Text(*scene);
  SceneBuilder::Discard(world, std::move(scene));
  return dump;
}

void CheckScene(std::string_view text) {
  World world(WorldOptions{.dataDir = "/tmp/gauntlane-scene-fuzz", .quietLog = true});
  Log::ClearEntries();
  const std::optional<std::string> dump = BuildAndDump(world, text);
  if (!dump) return;
  const std::optional<std::string> again = BuildAndDump(world, *dump);
  FuzzCheck(again.has_value(), "a scene's dump reads back");
  FuzzCheck(!again || *again == *dump, "a scene's dump reads back as the same scene");
}

}  // namespace
}  // namespace gl

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gl::RegisterEngineComponents();
  gl::RegisterGameComponents();
  gl::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  gl::CheckScene(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
