#pragma once
// A world with every engine system and the game's components, over the small stage of
// tests/fixtures/hero: a director with its layout rows, the roster of five hero types and
// three weapons, the pools, the hero with a body per type, the weapon-gate group, the
// steering surface and the start area in front of the camera, the fever section and the UI.
#include <string_view>

#include "director/main_system.h"
#include "director/slider_system.h"
#include "engine/services/haptics_sim.h"
#include "hero/hero_data_system.h"
#include "hero/player_controller.h"
#include "hero/slow_gate.h"
#include "hero/start_manager.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"
#include "support/fixture_world.h"

namespace gl::testing {

inline WorldOptions RunOptions(uint64_t seed = 1) { return FixtureOptions("hero", seed); }

struct RunWorld : FixtureWorld {
  explicit RunWorld(WorldOptions options = RunOptions()) : FixtureWorld(std::move(options)) {}
  // Loads the stage and runs its first frame: every component has started.
  bool Start() { return LoadAndStart("Stage_3") && MainSystem::inst && PlayerController::inst; }

  MainSystem& director() const { return *MainSystem::inst; }
  PlayerController& hero() const { return *PlayerController::inst; }
  HeroDataSystem& roster() const { return *HeroDataSystem::inst; }
  PoolManager& pools() const { return *PoolManager::inst; }
  SliderSystem& steering() const { return *SliderSystem::inst; }
  StartManager& start() const { return *StartManager::inst; }
  SlowGate& gateGroup() const { return *director().slowGate; }
  int pulses() const { return HapticsSim::Of(*world).pulses(); }
};

}  // namespace gl::testing
