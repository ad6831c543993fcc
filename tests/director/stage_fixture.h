#pragma once
// A world with every engine system, the game's components and the small stage scene of
// tests/fixtures/stages (stage 7: a director under Stage/Systems, the layout rows, the pools
// with their templates, the roster, the hero root, the camera and the UI the director uses).
#include <string_view>

#include "director/main_system.h"
#include "layout/csv_data_manager.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"
#include "support/fixture_world.h"

namespace gl::testing {

inline WorldOptions StageOptions() { return FixtureOptions("stages"); }

struct StageWorld : FixtureWorld {
  explicit StageWorld(WorldOptions options = StageOptions()) : FixtureWorld(std::move(options)) {}
  // Loads a stage scene now; its components are awake, none has started.
  bool Load(std::string_view scene = "Stage_7") const { return FixtureWorld::Load(scene); }

  MainSystem& director() const { return *MainSystem::inst; }
  PoolManager& pools() const { return *PoolManager::inst; }
};

}  // namespace gl::testing
