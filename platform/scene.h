#pragma once
// Scenes: the loaded hierarchies, the build list and the scene manager the game calls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/object.h"

namespace gl {

class GameObject;

// A loaded scene: its objects (roots in order) and the assets it owns (materials).
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<Object>>& assets() const { return assets_; }

  // Engine side.
  std::vector<std::unique_ptr<GameObject>>& objects() { return objects_; }
  std::vector<GameObject*>& mutableRoots() { return roots_; }
  std::vector<std::unique_ptr<Object>>& mutableAssets() { return assets_; }

 private:
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<Object>> assets_;
};

// A scene loading in the background. Its objects are built a slice per frame on the main
// loop; with activation held it waits at 90 % until `allowSceneActivation` is set.
class SceneLoad {
 public:
  virtual ~SceneLoad() = default;
  virtual float progress() const = 0;
  virtual bool isDone() const = 0;
  virtual bool allowSceneActivation() const = 0;
  virtual void SetAllowSceneActivation(bool allow) = 0;
};

struct SceneManager {
  // The scene names of the build, in order; the game gives them (its stage catalog: "Splash",
  // then "Stage_1" to "Stage_55"), and a name outside them is not a scene.
  static const std::vector<std::string>& BuildList();
  static void SetBuildList(std::vector<std::string> names);
  static int BuildIndexOf(std::string_view name);
  static Scene& ActiveScene();
  // Loads a scene by name at the end of this frame, replacing the loaded ones. An unknown
  // name logs an error and keeps the current scene.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  // Starts loading in the background; null (with an error logged) for an unknown name.
  static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  // Frees assets that nothing refers to any more.
  static void UnloadUnusedAssets();
};

}  // namespace gl
