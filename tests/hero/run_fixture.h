#pragma once
// A world with every engine system and the game's components, over the small stage of
// tests/fixtures/hero: a director with its layout rows, the roster of five hero types and
// three weapons, the pools, the hero with a body per type, the weapon-gate group, the
// steering surface and the start area in front of the camera, the fever section and the UI.
#include <memory>
#include <string_view>

#include "director/game_components.h"
#include "director/main_system.h"
#include "director/slider_system.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "engine/services/haptics_sim.h"
#include "hero/hero_data_system.h"
#include "hero/player_controller.h"
#include "hero/slow_gate.h"
#include "hero/start_manager.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"

namespace gl::testing {

inline WorldOptions RunOptions(uint64_t seed = 1) {
  WorldOptions o;
  o.assetDir = GAUNTLANE_SOURCE_DIR "/tests/fixtures/hero";
  o.quietLog = true;
  o.seed = seed;
  return o;
}

struct RunWorld {
  std::unique_ptr<World> world;

  explicit RunWorld(WorldOptions options = RunOptions()) : world(CreateWorld(std::move(options))) {
    RegisterGameComponents();
  }
  // Loads the stage and runs its first frame: every component has started.
  bool Start() {
    if (!SceneSwitcher::Of(*world).LoadFile("Stage_3")) return false;
    world->RunFrames(1);
    return MainSystem::inst && PlayerController::inst;
  }

  MainSystem& director() const { return *MainSystem::inst; }
  PlayerController& hero() const { return *PlayerController::inst; }
  HeroDataSystem& roster() const { return *HeroDataSystem::inst; }
  PoolManager& pools() const { return *PoolManager::inst; }
  SliderSystem& steering() const { return *SliderSystem::inst; }
  StartManager& start() const { return *StartManager::inst; }
  SlowGate& gateGroup() const { return *director().slowGate; }
  int pulses() const { return HapticsSim::Of(*world).pulses(); }
  static GameObject& Find(std::string_view name) { return *GameObject::Find(name); }

  // A trigger volume with a tag, as the hero's body, weapon or own volume present themselves
  // to what they touch.
  static Collider& Toucher(std::string_view tag) {
    GameObject& o = GameObject::Create(std::string(tag) + " Toucher");
    o.SetTag(tag);
    o.transform().SetPosition({0, -100, 100});
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    return box;
  }
};

}  // namespace gl::testing
