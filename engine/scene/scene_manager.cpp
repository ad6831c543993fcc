// The game's scene calls (platform/scene.h) over the world's SceneSwitcher.
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/scene/scene_switcher.h"
#include "platform/scene.h"

namespace gl {

namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

const std::vector<std::string>& SceneManager::BuildList() { return Names(); }

void SceneManager::SetBuildList(std::vector<std::string> names) { Names() = std::move(names); }

int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& list = BuildList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

Scene& SceneManager::ActiveScene() { return World::Current().activeScene(); }

void SceneManager::LoadScene(std::string_view name) { SceneSwitcher::Of(World::Current()).RequestLoad(name); }

void SceneManager::LoadScene(int buildIndex) { SceneSwitcher::Of(World::Current()).RequestLoad(buildIndex); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  return SceneSwitcher::Of(World::Current()).StartBackgroundLoad(name);
}

void SceneManager::UnloadUnusedAssets() {
  // Nothing to do: a scene's assets belong to it and are freed when it unloads, and
  // nothing else holds assets, so there are never unused ones left behind.
}

}  // namespace gl
