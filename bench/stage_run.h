#pragma once
// A stage scene played headless, for the stage benchmarks, `gauntlane bench` and the
// steady-state allocation test: loads a named stage scene from an asset folder, starts the
// run with a drag on the steering surface as a player does, and plays it to the phase being
// measured (the run, the weapon gates' slow motion, fever, the boss's flight) or to its end.
//
// The fixture stages are too short for every phase to arise by play, and their hero has no
// volume of its own to meet the gates, so on them the run is carried through its phases with
// the game's own operations, as the game's tests do: 1.5 s into the run the power is topped
// up to 10 (the gates rise), the hero meets the gate group (slow motion) and half a second
// of game time later the middle gate, and 1.5 s after that the power reaches 30 (fever). On
// the arena the hero arrives at level 3, the hardest launch.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "boss/boss_holding_system.h"
#include "boss/boss_stage_manager.h"
#include "director/game_components.h"
#include "director/main_system.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "hero/get_weapon_system.h"
#include "hero/player_controller.h"
#include "hero/slow_gate.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"

namespace gl::bench {

// Where a stage comes from: the asset folder holding scenes/<scene>.json and its text.
struct StageSource {
  std::filesystem::path assets;
  std::string scene;
  bool fixture = false;  // a small test stage: the run is carried through its phases
};

class StageRun {
 public:
  enum class Phase { MidRun, SlowMotion, Fever, BossFlight };
  static constexpr int kPhases = 4;
  static constexpr Phase kAllPhases[kPhases] = {Phase::MidRun, Phase::SlowMotion, Phase::Fever, Phase::BossFlight};
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // A stage is about a minute of play; ten leave room for slow motion and the boss's rest.
  static constexpr int kMaxStageFrames = 60 * 60 * 10;

  static const char* Name(Phase phase) {
    switch (phase) {
      case Phase::MidRun: return "mid_run";
      case Phase::SlowMotion: return "gate_slow_motion";
      case Phase::Fever: return "fever";
      case Phase::BossFlight: return "boss_flight";
    }
    return "?";
  }

  explicit StageRun(StageSource source, uint64_t seed = 1) : source_(std::move(source)) {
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
  bool Running() const {
    const MainSystem* d = MainSystem::inst;
    return d && d->RunningRoutines("GameController") > 0;
  }
  bool Cleared() const {
    const MainSystem* d = MainSystem::inst;
    return d && d->RunningRoutines("Clear") > 0;
  }
  bool Lost() const {
    const MainSystem* d = MainSystem::inst;
    return d && d->failCanvas && d->failCanvas->activeSelf();
  }
  bool Ended() const { return Cleared() || Lost(); }

  bool In(Phase phase) const {
    const PlayerController* hero = PlayerController::inst;
    const BossStageManager* arena = BossStageManager::inst;
    const bool fever = hero && hero->feverCheck;
    const bool inArena = arena && arena->entered();
    switch (phase) {
      case Phase::MidRun: return Running() && Time::timeScale() == 1 && !fever && !inArena;
      case Phase::SlowMotion:
        return Running() && hero && !hero->getWeapon && Time::timeScale() > 0 && Time::timeScale() < 1;
      case Phase::Fever: return fever && !inArena;
      case Phase::BossFlight: {
        const BossHoldingSystem* fight = BossHoldingSystem::inst;
        return fight && fight->RunningRoutines("SpeedChecker") > 0 && !Cleared();
      }
    }
    return false;
  }

  // --- playing ---
  // The drag that starts the run: pressed on the steering surface, moved and let go.
  void StartRun() {
    if (started_) return;
    started_ = true;
    if (source_.fixture) Toucher();  // made before the run, so that it is no part of it
    Frame();  // the surfaces have been through a physics step
    Frame();
    PointerDriver::Press(SteeringPoint(0));
    Frame();
    PointerDriver::MoveTo(SteeringPoint(0.2f));
    Frame();
    PointerDriver::MoveTo(SteeringPoint(0));
    Frame();
    PointerDriver::Release();
    Frame();
  }

  // One frame of play.
  void Step() {
    if (source_.fixture && carry_) Carry();
    Frame();
  }

  // From a loaded stage: start and play until `phase` holds; false when it did not come about.
  bool PlayTo(Phase phase) {
    // A run measured before the gates is left to run on its own.
    carry_ = phase != Phase::MidRun;
    StartRun();
    // The run settles first: the first rows placed, the option bar slid away.
    if (phase == Phase::MidRun) PlayFor(1.5);
    for (int frame = 0; frame < kMaxStageFrames && !Ended(); ++frame) {
      if (In(phase)) return true;
      Step();
    }
    return In(phase);
  }

  // From a loaded stage: start and play to the clear or the loss, or `maxFrames`. Returns
  // the frames played.
  int PlayToEnd(int maxFrames = kMaxStageFrames) {
    const long first = world_->frameCount();
    StartRun();
    while (!Ended() && world_->frameCount() - first < maxFrames) Step();
    return static_cast<int>(world_->frameCount() - first);
  }

  void PlayFor(double seconds) {
    const double end = world_->time() + seconds;
    while (world_->time() + 1e-9 < end && !Ended()) Step();
  }

  void Frame() { world_->Frame(kFrameSeconds); }

 private:
  // The screen point over the world point `dx` beside the camera's line at height 3, 10
  // units ahead: on the steering surface.
  static Vec2 SteeringPoint(float dx) {
    const Camera* camera = Camera::main();
    if (!camera) return {0, 0};
    const Vec3 c = camera->transform().position();
    const Vec3 s = camera->WorldToScreenPoint({c.x + dx, 3, c.z - 10});
    return {s.x, s.y};
  }

  // Carries a fixture's run through its phases, each step a game-time delay after the last.
  void Carry() {
    PlayerController* hero = PlayerController::inst;
    MainSystem* director = MainSystem::inst;
    if (!hero || !director || !Running()) return;
    if (stepAt_ < 0) stepAt_ = world_->time();
    const double since = world_->time() - stepAt_;
    auto next = [&] {
      ++step_;
      stepAt_ = world_->time();
    };
    if (BossStageManager::inst) {
      // The arena: the strongest hero meets the boss.
      if (step_ == 0) {
        hero->level = 3;
        next();
      }
      return;
    }
    switch (step_) {
      case 0:
        if (since < 1.5) return;
        SetPower(*hero, 10);
        return next();
      case 1:
        if (since < 0.3) return;
        if (director->slowGate) director->slowGate->OnTriggerEnter(Toucher());
        return next();
      case 2:
        if (since < 0.5) return;
        if (SlowGate* group = director->slowGate.get(); group && group->gates.size() > 1 && group->gates[1])
          if (GetWeaponSystem* gate = group->gates[1]->GetComponent<GetWeaponSystem>()) gate->OnTriggerEnter(Toucher());
        return next();
      case 3:
        if (since < 1.5) return;
        SetPower(*hero, 30);
        return next();
      default: return;
    }
  }

  // A trigger volume tagged "Player", as the hero's own volume presents itself to what it
  // meets.
  Collider& Toucher() {
    if (!toucher_) {
      GameObject& o = GameObject::Create("Player Toucher");
      o.SetTag("Player");
      o.transform().SetPosition({0, -100, 100});
      BoxCollider& box = o.AddComponent<BoxCollider>();
      box.SetTrigger(true);
      toucher_ = &box;
    }
    return *toucher_;
  }

  static void SetPower(PlayerController& hero, float power) {
    hero.power = power;
    hero.PlayerStatus();
  }

  StageSource source_;
  std::unique_ptr<World> world_;
  bool started_ = false;
  bool carry_ = true;
  int step_ = 0;
  double stepAt_ = -1;
  Ref<BoxCollider> toucher_;
};

}  // namespace gl::bench
