#pragma once
// The game director: one per stage scene. It owns the stage's shared state and life cycle:
// the start, the forward motion of the hero root and the camera, stops and resumes, the
// failure screen, the clear sequence and the next stage; it populates the track from the
// layout rows through the pools; and it holds the scene references, tuning values and
// templates that nearly every other part of the game reaches through `inst`.
#include <cstdint>
#include <string>
#include <vector>

#include "director/material_data.h"
#include "stage/object_position_data.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace gl {

class HeroDataSystem;
// Parts of the game that meet the director and arrive later; their places below are kept
// out of Fields() until their classes exist.
class PlayerController;
class SlowGate;
class Rigidbody;
class BoxCollider;

// The director is the stage's context, its run control, its effects and its refill (stage/):
// the other subsystems reach those parts of it through Stage.
class MainSystem final : public Component,
                         public StageContext,
                         public RunControl,
                         public StageEffects,
                         public StageRefill {
 public:
  // The first director registered wins.
  static MainSystem* inst;
  // Filled at scene start: the running hero and the hero roster.
  static PlayerController* mainPlayer;
  static HeroDataSystem* heroData;

  // --- scene references (the ones the other subsystems read are the StageContext's) ---
  Ref<GameObject> fieldMover;     // receives the turning pivots (set by the field setup)
  Ref<Transform> fieldRotater;    // the pivot rotated to turn the track
  Ref<SlowGate> slowGate;         // the stage's weapon gate
  Ref<Transform> deadPoint;       // where the hero is thrown when hit
  Ref<GameObject> midderStage;    // middle-boss arena root
  Ref<GameObject> leftBlock;
  Ref<GameObject> centerBlock;
  Ref<GameObject> rightBlock;
  std::string fire;               // gauge icon sprite during fever
  Ref<GameObject> trap;           // container of the traps
  MaterialData baseMat;                 // the materials the stage's objects draw with
  std::vector<MaterialData> matSet;     // the palettes copied into baseMat by "stageCode"

  // --- tuning ---
  float animationSpeed = 1;       // hero animator speed while running
  float rotateSpeed = 1;          // seconds of a track turn
  Color enemyRed{1, 0, 0, 1};
  Color enemyEmissionRed{0, 0, 0, 1};
  Color enemyGreen{0, 1, 0, 1};
  Color enemyEmissionGreen{0, 0, 0, 1};
  float colorChangeDuration = 1;
  float smoothness = 0.02f;
  float zoomN = 60;               // camera field of view during fever
  std::vector<Ref<Material>> skys;

  // --- templates ---
  Ref<GameObject> rotater;        // pivot template for turns
  Ref<GameObject> characterEffect;
  Ref<GameObject> berserkerSkill;
  Ref<GameObject> impact;
  Ref<GameObject> levelUpEffect;
  Ref<GameObject> musleSkill;
  Ref<GameObject> stomp;
  Ref<GameObject> damageField;
  Ref<GameObject> _damageField;

  // --- run state ---
  Ref<GameObject> rotateObj;      // the current turning pivot
  Ref<GameObject> obj;            // the object placed last by a refill
  Ref<Transform> cameraObj;       // the main camera's transform
  float zoomBuff = 0;
  float point = 1;                // the stage's score multiplier
  int32_t enemyCnt = 0;           // rows placed so far, so also the next row of each kind
  int32_t itemCnt = 0;
  int32_t midderCnt = 0;
  Ref<GameObject> first;          // the minion group met first along the run
  Ref<GameObject> second;         // and the next one

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- the run ---
  void GameStart() override;
  void GameStopper() override;
  void Stopper(float sec) override;
  void GameOver() override;
  void PlayerHit() override;
  void Retry();
  void NextLevel();
  void CloseEXP();
  void CallHeroData() override;
  void ReTakeWeapon();
  void SetWeapons();
  void SetPoint(float p) override { point = p; }
  // The interstitial placement after a clear, and its two ways to show the ad.
  void ISCaller();
  void CallIS();
  void CallISIS();
  float GetPoint() const override { return point; }

  // --- track population ---
  void CallDatas_2();
  void EnemySetting(int cnt) override;
  void ItemSetting(int cnt) override;
  void MidderSetting(int cnt);
  void Midder();
  void EnemyRefill() override;
  void ItemRefill() override;
  void MidderRefill() override;
  void ItemShutDown() override;

  // --- layout authoring ---
  void CallDatas();
  void Scan();
  void Scanner_1();
  void Scanner_2();
  void Scanner_3(GameObject& midder);
  void SortReverse(std::vector<ObjectPositionData>& list) const;

  // --- enemy colour and stage palette ---
  void ColorSetting();
  void ColorChange() override;
  void SwapMaterial();
  void SkyChanger();

  // --- fever ---
  void FeverMode() override;
  void FeverEnd();

  // --- track turning ---
  // Swings the track 90 degrees about the corner at t, the turn's block holder carrying it
  // (+90 when checker); started by a corner's switch.
  Routine RotateStage(bool checker, Ref<GameObject> holder, Ref<Transform> t);
  // Ends a turn: the holder back onto the hero's line, the run and steering restarted.
  void Ballancer();

  // --- effects, camera and haptics ---
  // Hit effects taken from the pools by the hero's type.
  void PhysicFX(Transform& t) override;
  void MidderPhysicFX(Transform& t) override;
  void MidderPhysicFX(Rigidbody& body) override;
  void ThunderHitFX(Transform& t) override;
  void ThunderPhysicFX(Transform& t) override;
  void SplashFX(Transform& t) override;
  void RangeFX(Transform& t) override;
  void RangeMultiFX(Transform& t) override;
  void GreenFX(Transform& t) override;
  void DamageFX(Transform& t) override;
  // Effects copied from the director's templates.
  void SlamFX(Transform& t) override;
  void ThunderStormFX(Transform& t) override;
  void ImpactFX(Transform& t) override;
  void MidderFX(Transform& t) override;
  void LevelUp(Transform& t) override;
  void CharacterFX() override;
  void StompFX(Transform& t) override;
  void DamageFieldFX(Transform& t, bool sign) override;
  void DamageFieldLowFX(Transform& t, bool sign) override;
  void ShakeCamera() override;
  void ZoomOut() override;
  void ZoomIn() override;

  // --- boss finishers ---
  // Starts the finisher of hero type `type` (0 to 4); any other type plays nothing.
  void HeartMissleBlaster(int type) override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine GameController();
  Routine Clear();
  Routine ColorChanger();
  // The operations of the colour, fever and effect files, listed by name.
  void ColorOperations(OperationVisitor& v);
  void FeverOperations(OperationVisitor& v);
  void EffectOperations(OperationVisitor& v);
  void TurningOperations(OperationVisitor& v);
  void BossOperations(OperationVisitor& v);
  Routine ThunerStormBlast();
  Routine HeartMissleBlast();
  Routine CriticalCutterBlast();
  Routine GatheringBlast();
  Routine GiantSlamBlast();
  // Sets a placed object's world pose from a layout row.
  static void Place(GameObject& object, const ObjectPositionData& row);
  static void Capture(const GameObject& container, std::vector<ObjectPositionData>& list);

  void BecomeDirector();

  // Set once the stage is lost, so that a start scheduled before cannot move the thrown hero.
  bool lost_ = false;
};

}  // namespace gl
