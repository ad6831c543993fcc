#pragma once
// A world with every engine system, the game's components and the small stage scene of
// tests/fixtures/stages (stage 7: a director under Stage/Systems, the layout rows, the pools
// with their templates, the roster, the hero root, the camera and the UI the director uses).
#include <memory>
#include <string_view>

#include "director/game_components.h"
#include "director/main_system.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "layout/csv_data_manager.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"

namespace gl::testing {

inline WorldOptions StageOptions() {
  WorldOptions o;
  o.assetDir = GAUNTLANE_SOURCE_DIR "/tests/fixtures/stages";
  o.quietLog = true;
  return o;
}

struct StageWorld {
  std::unique_ptr<World> world;

  explicit StageWorld(WorldOptions options = StageOptions()) : world(CreateWorld(std::move(options))) {
    RegisterGameComponents();
  }
  // Loads a stage scene now; its components are awake, none has started.
  bool Load(std::string_view scene = "Stage_7") { return SceneSwitcher::Of(*world).LoadFile(scene); }

  MainSystem& director() const { return *MainSystem::inst; }
  PoolManager& pools() const { return *PoolManager::inst; }
  static GameObject& Find(std::string_view name) { return *GameObject::Find(name); }
};

}  // namespace gl::testing
