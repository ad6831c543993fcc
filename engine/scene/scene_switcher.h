#pragma once
// The scene manager's engine side: loads scene files from the build list at the end of the
// frame, replacing the loaded scenes (objects kept across loads stay), and runs background
// loads a slice per frame. Installed by CreateWorld; the SceneManager calls install it on
// first use in a bare World.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"
#include "engine/scene/background_load.h"

namespace gl {

class World;

// A scene that was to replace the current one and could not: its file is missing, cannot be
// read or is no scene. `message` is the error as logged, naming the file.
struct SceneLoadFailure {
  std::string scene;
  std::string message;
};

class SceneSwitcher final : public WorldSystem {
 public:
  explicit SceneSwitcher(World& world) : world_(world) {}
  ~SceneSwitcher() override;
  static SceneSwitcher& Of(World& world);
  std::string_view name() const override { return "scenes"; }

  // At the end of this frame, load the named scene of the build list. An unknown name
  // logs an error and keeps the current scene.
  void RequestLoad(std::string_view sceneName);
  void RequestLoad(int buildIndex);
  // Null, with an error logged, for a name outside the build list.
  std::shared_ptr<SceneLoad> StartBackgroundLoad(std::string_view sceneName);

  // Load now, replacing the loaded scenes; false (error logged, current scene kept) when
  // the file is missing or has an error. For tests and tools.
  bool LoadFile(std::string_view sceneName);
  bool LoadText(std::string_view json, std::string_view label, std::string_view sceneName, int buildIndex = -1);

  void EndOfFrame() override;

  // The latest failed load since the last call, if any: the app decides what a game that
  // cannot go on does (the current scene stays meanwhile). A name outside the build list
  // asked for by RequestLoad is not one: that keeps the scene, as a typo should.
  std::optional<SceneLoadFailure> TakeFailure();

 private:
  void Failed(std::string_view sceneName, std::string message);

  // Hands a built scene to the world and wakes it: Awake and OnEnable over each root in
  // order; Start follows at the next flush of starts.
  void Install(std::unique_ptr<Scene> scene);

  World& world_;
  std::string pending_;
  bool hasPending_ = false;
  std::deque<std::shared_ptr<BackgroundLoad>> loads_;
  std::optional<SceneLoadFailure> failure_;
};

}  // namespace gl
