#pragma once
// A stage scene played headless by the autopilot, for the stage benchmarks, `gauntlane
// bench` and the steady-state allocation test: loads a named stage scene from an asset
// folder and plays it as a player would, to the phase being measured (the run, the weapon
// gates' slow motion, fever, the boss's flight) or to its end. The autopilot's look at the
// screen and its finger (Drive) are kept apart from the frame (Frame), so that the frame's
// cost is the game's alone.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "boss/boss_holding_system.h"
#include "boss/boss_stage_manager.h"
#include "autopilot/autopilot.h"
#include "game/game_components.h"
#include "director/main_system.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "hero/player_controller.h"
#include "platform/time.h"

namespace gl::bench {

// Where a stage comes from: the asset folder holding scenes/<scene>.json and its text.
struct StageSource {
  std::filesystem::path assets;
  std::string scene;
};

class StageRun {
 public:
  enum class Phase { MidRun, SlowMotion, Fever, BossFlight };
  static constexpr int kPhases = 4;
  static constexpr Phase kAllPhases[kPhases] = {Phase::MidRun, Phase::SlowMotion, Phase::Fever, Phase::BossFlight};
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // A stage is under a minute of play; ten leave room for slow motion and the boss's rest.
  static constexpr int kMaxStageFrames = 60 * 60 * 10;
  // How long the run goes on before it counts as mid-run: the first rows placed, the
  // option bar slid away.
  static constexpr double kSettleSeconds = 1.5;

  static const char* Name(Phase phase) {
    switch (phase) {
      case Phase::MidRun: return "mid_run";
      case Phase::SlowMotion: return "gate_slow_motion";
      case Phase::Fever: return "fever";
      case Phase::BossFlight: return "boss_flight";
    }
    return "?";
  }

  explicit StageRun(StageSource source, uint64_t seed = 1) : source_(std::move(source)), pilot_(seed) {
    WorldOptions o;
    o.assetDir = source_.assets;
    o.quietLog = true;
    o.seed = seed;
    world_ = CreateWorld(std::move(o));
    RegisterGameComponents();
  }

  World& world() const { return *world_; }
  const StageSource& source() const { return source_; }

  // Loads the stage now and runs its first frame: every component awake and started, the
  // pools filled. False when the scene did not load or has no director.
  bool Load() {
    if (!SceneSwitcher::Of(*world_).LoadFile(source_.scene)) return false;
    world_->Frame(kFrameSeconds);
    return MainSystem::inst != nullptr;
  }

  // --- what the run is doing ---
  static bool Running() {
    const MainSystem* d = MainSystem::inst;
    return d && d->RunningRoutines("GameController") > 0;
  }
  static bool Cleared() {
    const MainSystem* d = MainSystem::inst;
    return d && d->RunningRoutines("Clear") > 0;
  }
  static bool Lost() {
    const MainSystem* d = MainSystem::inst;
    return d && d->failCanvas && d->failCanvas->activeSelf();
  }
  static bool Ended() { return Cleared() || Lost(); }

  bool In(Phase phase) const {
    return InPhase(phase, startedAt_ && world_->time() >= *startedAt_ + kSettleSeconds);
  }
  // Whether the game now is in `phase`; `settled`: the run has gone on past its first rows.
  static bool InPhase(Phase phase, bool settled) {
    const PlayerController* hero = PlayerController::inst;
    const BossStageManager* arena = BossStageManager::inst;
    const bool fever = hero && hero->feverCheck;
    const bool inArena = arena && arena->entered();
    switch (phase) {
      case Phase::MidRun: return Running() && settled && Time::timeScale() == 1 && !fever && !inArena;
      case Phase::SlowMotion:
        return Running() && hero && !hero->getWeapon && Time::timeScale() > 0 && Time::timeScale() < 1;
      case Phase::Fever: return fever && !inArena && !Ended();
      case Phase::BossFlight: {
        const BossHoldingSystem* fight = BossHoldingSystem::inst;
        return fight && fight->RunningRoutines("SpeedChecker") > 0 && !Ended();
      }
    }
    return false;
  }
  // The name of the phase the game now is in (a window's frame log tags each frame with it),
  // or "other" (the splash, the start, the walk into the arena, the result).
  static const char* PhaseNow() {
    for (Phase phase : kAllPhases)
      if (InPhase(phase, true)) return Name(phase);
    return "other";
  }

  // --- playing ---
  // The player's part of a frame: the autopilot looks at the screen and moves its finger.
  void Drive() {
    pilot_.Step();
    if (!startedAt_ && Running()) startedAt_ = world_->time();
  }
  void Frame() { world_->Frame(kFrameSeconds); }
  void Step() {
    Drive();
    Frame();
  }

  // From a loaded stage: play until `phase` holds; false when it did not come about.
  bool PlayTo(Phase phase) {
    for (int frame = 0; frame < kMaxStageFrames && !Ended(); ++frame) {
      if (In(phase)) return true;
      Step();
    }
    return In(phase);
  }

  // From a loaded stage: play to the clear or the loss (or `maxFrames`). Returns the
  // frames played.
  int PlayToEnd(int maxFrames = kMaxStageFrames) {
    int frames = 0;
    for (; frames < maxFrames && !Ended(); ++frames) Step();
    return frames;
  }

  void PlayFor(double seconds) {
    const double end = world_->time() + seconds;
    while (world_->time() + 1e-9 < end && !Ended()) Step();
  }

 private:
  StageSource source_;
  std::unique_ptr<World> world_;
  Autopilot pilot_;
  std::optional<double> startedAt_;  // game time at which the run started
};

}  // namespace gl::bench
