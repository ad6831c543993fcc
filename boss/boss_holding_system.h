#pragma once
// The holding fight of the boss arena, a fixed timed sequence: the hero's finisher plays,
// then the boss is blown down the score track as a ragdoll, harder the higher the hero's
// level; the camera follows it, and once it has come to rest (or fallen off) the stage is
// cleared.
#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"

namespace gl {

class BossStageManager;
class PlayerController;

class BossHoldingSystem final : public Component {
 public:
  // Every newly created instance takes it.
  static BossHoldingSystem* inst;
  // Taken at scene start.
  static StageLink mainSystem;  // the director's stage parts, taken at the start
  static Ref<PlayerController> player;
  static Ref<BossStageManager> manager;

  Ref<GameObject> clearUI;  // the stage-clear screen

  // The launch force of one application, by the hero's level.
  static float LaunchForce(int level);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartHolding();
  void StopHolding();
  void FinalEvent();
  void BossSwing();
  void ShakeCamera();

  // The clear screen is up: the stage's multiplier is settled.
  bool fightOver() const { return fightOver_; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine HoldingAttack();
  Routine GetBoss();
  Routine SpeedChecker();
  // The running hero's type, -1 without one.
  static int RunningHeroType();
  void Launch(BossStageManager& arena) const;
  void StartFlight();

  bool fightOver_ = false;
};

}  // namespace gl
