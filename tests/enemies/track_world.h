#pragma once
// A world with every engine system and the game's components over the small stage of
// tests/fixtures/track: a director with its rest pose and minion rows, the pools with a
// ragdoll enemy and minion, the track under its field setup (a corner, three paths, a middle
// boss in front of its minion anchor), the hero root with the running hero and a loose spine,
// the camera with the steering surface, the running score and the result tally.
#include <string_view>

#include "director/main_system.h"
#include "enemies/enemy_controller.h"
#include "engine/services/haptics_sim.h"
#include "hero/player_controller.h"
#include "hud/score_system.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"
#include "support/fixture_world.h"

namespace gl::testing {

struct TrackWorld : FixtureWorld {
  TrackWorld() : FixtureWorld(FixtureOptions("track")) {}
  // Loads the stage and runs its first frame: every component has started.
  bool Start() {
    return LoadAndStart("Stage_4") && MainSystem::inst && PlayerController::inst && PoolManager::inst &&
           ScoreSystem::inst;
  }

  MainSystem& director() const { return *MainSystem::inst; }
  PlayerController& hero() const { return *PlayerController::inst; }
  PoolManager& pools() const { return *PoolManager::inst; }
  Animator& anim() const { return *context().playerAnim; }
  int score() const { return ScoreSystem::inst->GetScore(); }
  int pulses() const { return HapticsSim::Of(*world).pulses(); }
  bool lost() const { return context().failCanvas->activeSelf(); }
  bool running() const { return director().RunningRoutines("GameController") > 0; }
  static Transform& At(std::string_view path) { return *Find("Stage").transform().Find(path); }

  // An enemy from the pool, standing on the track at `position`, started.
  EnemyController& Enemy(Vec3 position = {0, 0, -2}) {
    GameObject* enemy = PoolManager::GetEnemys(context().enemys->transform());
    enemy->transform().SetPosition(position);
    world->RunFrames(1);
    return *enemy->GetComponent<EnemyController>();
  }
  void Arm(float power) {
    hero().getWeapon = true;
    hero().power = power;
    hero().PlayerStatus();
  }
};

}  // namespace gl::testing
