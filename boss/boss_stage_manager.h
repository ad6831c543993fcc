#pragma once
// The boss arena at the end of the stage. When the hero's body reaches it, the run turns
// into the boss fight: the run stops, runner-only objects go, the hero slides in front of
// the boss, the camera swings over to the arena pose, the lane's score track rises, and a
// second later the holding fight starts. It also owns the power charge, which drains the
// running score in steps of 3 while the hero's finisher plays.
#include <cstdint>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "hero/steering_surface.h"
#include "stage/boss_arena.h"
#include "stage/stage.h"

namespace gl {

class PlayerController;
class Rigidbody;
class SpawnSystem;

// It is the stage's BossArena for the screens that follow the fight.
class BossStageManager final : public Component, public BossArena {
 public:
  // The first manager created keeps it.
  static BossStageManager* inst;
  // Taken at scene start.
  static StageLink mainSystem;  // the director's stage parts, taken at the start
  static Ref<PlayerController> player;

  std::vector<Ref<Rigidbody>> rigs;  // the boss's ragdoll bodies; rigs[0] is tracked
  Ref<SteeringSurface> slider;       // the steering; it hands the drag on to the fight
  Ref<Animator> bossAnim;
  Ref<GameObject> mainCamera;
  Ref<Transform> camerapos;          // the arena camera pose
  Ref<Transform> holder;             // what the camera follows while the boss flies
  int32_t buff = 0;                  // steps of the power charge: the score at entry / 3
  Ref<SpawnSystem> leftSystem;
  Ref<SpawnSystem> centerSystem;
  Ref<SpawnSystem> rightSystem;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;

  void TurnCamera();
  void SladerSpawn();
  void Charging();
  void ShakeCamera();

  bool entered() const override { return entered_; }
  const Rigidbody* trackedBody() const override;
  float ScoreTrackReach(float z) const override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  void Enter();
  Routine PowerCharge();

  // The arena is entered once per stage: a second body contact must not lay a second
  // score track or count the charge again.
  bool entered_ = false;
};

}  // namespace gl
