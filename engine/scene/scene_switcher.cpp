/*
 * Swaps the world's scenes at the end of a frame, either from one pending request or from a queue
 * of background loads. A request just stores a name; EndOfFrame then reads and builds that scene,
 * and Install hands it to the world and wakes its roots. Building comes before installing, so a
 * load that fails leaves the current scene in place. Load failures go into one slot, which
 * TakeFailure empties and a newer failure overwrites.
 */
#include "engine/scene/scene_switcher.h"

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/asset_dir.h"
#include "engine/scene/scene_builder.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gl {

SceneSwitcher::~SceneSwitcher() {
  // Callers may still hold a shared handle after the switcher is gone, so each queued load is told
  // before the queue drops it.
  for (auto& load : loads_) load->Abandon();
}

SceneSwitcher& SceneSwitcher::Of(World& world) {
  if (SceneSwitcher* s = world.System<SceneSwitcher>()) return *s;
  return world.AddSystem(std::make_unique<SceneSwitcher>(world));
}

void SceneSwitcher::RequestLoad(std::string_view sceneName) {
  if (SceneManager::BuildIndexOf(sceneName) < 0) {
    Log::Error("cannot load scene \"" + std::string(sceneName) + "\": it is not in the build list");
    return;
  }
  // There is one slot, so the last valid request in a frame wins: asking for Stage_2 and then
  // Stage_5 loads Stage_5.
  pending_ = std::string(sceneName);
  hasPending_ = true;
}

void SceneSwitcher::RequestLoad(int buildIndex) {
  const auto& list = SceneManager::BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("cannot load scene at build index " + std::to_string(buildIndex) + ": the build list has " +
               std::to_string(list.size()) + " scenes");
    return;
  }
  RequestLoad(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<SceneLoad> SceneSwitcher::StartBackgroundLoad(std::string_view sceneName) {
  const int index = SceneManager::BuildIndexOf(sceneName);
  if (index < 0) {
    Failed(sceneName, "cannot load scene \"" + std::string(sceneName) + "\": it is not in the build list");
    return nullptr;
  }
  auto load = std::make_shared<BackgroundLoad>(world_, std::string(sceneName), index, SceneFilePath(sceneName));
  loads_.push_back(load);
  return load;
}

bool SceneSwitcher::LoadFile(std::string_view sceneName) {
  const int index = SceneManager::BuildIndexOf(sceneName);
  if (index < 0) {
    Failed(sceneName, "cannot load scene \"" + std::string(sceneName) + "\": it is not in the build list");
    return false;
  }
  const std::filesystem::path file = SceneFilePath(sceneName);
  std::string text, error;
  if (!SceneBuilder::ReadFile(file, text, error)) {
    Failed(sceneName, std::move(error));
    return false;
  }
  return LoadText(text, file.string(), sceneName, index);
}

bool SceneSwitcher::LoadText(std::string_view json, std::string_view label, std::string_view sceneName, int buildIndex) {
  std::string error;
  std::unique_ptr<Scene> scene =
      SceneBuilder::Build(world_, json, std::string(label), std::string(sceneName), buildIndex, error);
  if (!scene) {
    Failed(sceneName, std::move(error));
    return false;
  }
  Install(std::move(scene));
  return true;
}

void SceneSwitcher::Install(std::unique_ptr<Scene> scene) {
  // The swap comes first, so that activeScene() is the new scene while its objects wake.
  world_.ReplaceScenes(std::move(scene));
  // Awake may make or destroy objects; walk the roots the file had.
  std::vector<Ref<GameObject>> roots(world_.activeScene().roots().begin(), world_.activeScene().roots().end());
  for (const Ref<GameObject>& root : roots)
    if (GameObject* r = root.get()) world_.ActivateTree(*r);
}

void SceneSwitcher::EndOfFrame() {
  if (hasPending_) {
    // A load asked for while this one wakes waits for the next frame's end.
    const std::string name = std::move(pending_);
    hasPending_ = false;
    LoadFile(name);
  }
  // Loads run one after another, as asked; a held one holds those behind it.
  if (loads_.empty()) return;
  // The local shared pointer keeps the load alive through Install, where waking objects may queue
  // more loads. Those go to the back, so pop_front still removes this one.
  std::shared_ptr<BackgroundLoad> load = loads_.front();
  if (std::unique_ptr<Scene> scene = load->Advance(world_.frameCount())) Install(std::move(scene));
  if (!load->isDone()) return;
  if (load->failed()) failure_ = SceneLoadFailure{load->sceneName(), load->error()};
  loads_.pop_front();
}

void SceneSwitcher::Failed(std::string_view sceneName, std::string message) {
  Log::Error(message);
  failure_ = SceneLoadFailure{std::string(sceneName), std::move(message)};
}

// Clears the slot as it reads it, so one failure is reported once.
std::optional<SceneLoadFailure> SceneSwitcher::TakeFailure() { return std::exchange(failure_, std::nullopt); }

}  // namespace gl
