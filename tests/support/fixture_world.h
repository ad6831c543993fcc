#pragma once
// What the game's stage fixtures share: a world with every engine system and the game's
// components over a small stage scene of tests/fixtures/<folder>, and a tagged trigger
// volume that stands in for whatever touches the component under test.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/game_components.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl::testing {

inline WorldOptions FixtureOptions(std::string_view folder, uint64_t seed = 1) {
  WorldOptions o;
  o.assetDir = std::string(GAUNTLANE_SOURCE_DIR "/tests/fixtures/") + std::string(folder);
  o.quietLog = true;
  o.seed = seed;
  return o;
}

struct FixtureWorld {
  std::unique_ptr<World> world;

  explicit FixtureWorld(WorldOptions options) : world(CreateWorld(std::move(options))) { RegisterGameComponents(); }
  // Loads a stage scene now; its components are awake, none has started.
  bool Load(std::string_view scene) const { return SceneSwitcher::Of(*world).LoadFile(scene); }
  // Loads it and runs its first frame: every component has started.
  bool LoadAndStart(std::string_view scene) const {
    if (!Load(scene)) return false;
    world->RunFrames(1);
    return true;
  }

  static GameObject& Find(std::string_view name) { return *GameObject::Find(name); }

  // The running stage as its subsystems reach it: its context, run control and effects.
  static StageContext& context() { return *Stage::context(); }
  static RunControl& control() { return *Stage::run(); }
  static StageEffects& effects() { return *Stage::effects(); }

  // A trigger volume with a tag, as the hero's body, weapon or own volume, the boss, or the
  // clearing and attack volumes present themselves to what they touch.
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
