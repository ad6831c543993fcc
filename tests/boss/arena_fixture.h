#pragma once
// A world with every engine system and the game's components over the boss arena stage of
// tests/fixtures/boss: the director, the running score, the pools (with strike and gun-hit
// templates), the hero root with the hero and its body at z = 0, the steering surface, and
// the arena at z = -6: its entry volume with the arena manager, the holding fight, the boss
// (one 40 kg body, 4 units deep, standing kinematic on the floor at z = -10), the brick
// crusher and the three lanes of the score track. The centre lane holds 14 multiplier
// blocks from z = -20 every 6 units, worth 1.1, 1.2 ... 2.4; the side lanes one block each.
// The floor runs from z = 30 to z = -270.
#include <cstdlib>
#include <string_view>

#include "boss/boss_holding_system.h"
#include "boss/boss_stage_manager.h"
#include "boss/score_scaler.h"
#include "boss/spawn_system.h"
#include "director/main_system.h"
#include "director/slider_system.h"
#include "hero/player_controller.h"
#include "hud/score_system.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"
#include "support/fixture_world.h"

namespace gl::testing {

inline WorldOptions ArenaOptions(uint64_t seed = 1) {
  WorldOptions o = FixtureOptions("boss", seed);
  o.quietLog = std::getenv("BOSS_LOG") == nullptr;
  return o;
}

struct ArenaWorld : FixtureWorld {
  explicit ArenaWorld(WorldOptions options = ArenaOptions()) : FixtureWorld(std::move(options)) {}
  // Loads the arena and runs its first frame: every component has started.
  bool Start() {
    return LoadAndStart("Stage_1") && MainSystem::inst && PlayerController::inst && BossStageManager::inst && BossHoldingSystem::inst &&
           ScoreSystem::inst;
  }

  MainSystem& director() const { return *MainSystem::inst; }
  PlayerController& hero() const { return *PlayerController::inst; }
  BossStageManager& arena() const { return *BossStageManager::inst; }
  BossHoldingSystem& holding() const { return *BossHoldingSystem::inst; }
  ScoreSystem& score() const { return *ScoreSystem::inst; }
  SliderSystem& steering() const { return *SliderSystem::inst; }
  Rigidbody& boss() const { return *arena().rigs[0]; }
  // Finds inactive objects too, by path from a root.
  static GameObject& Path(std::string_view root, std::string_view path) {
    return GameObject::Find(root)->transform().Find(path)->gameObject();
  }
  ScoreScaler& centerBlock(int n) const {
    return *arena().centerSystem->blocks[static_cast<std::size_t>(n - 1)]->GetComponent<ScoreScaler>();
  }

  void SetScore(int n) const {
    score().ResetScore();
    for (int i = 0; i < n; ++i) score().ScoreUp();
  }
};

}  // namespace gl::testing
