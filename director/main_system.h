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
#include "layout/object_position_data.h"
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

class MainSystem final : public Component {
 public:
  // The first director registered wins.
  static MainSystem* inst;
  // Filled at scene start: the running hero and the hero roster.
  static PlayerController* mainPlayer;
  static HeroDataSystem* heroData;

  // --- scene references ---
  Ref<GameObject> fieldMover;     // receives the turning pivots (set by the field setup)
  Ref<Transform> fieldRotater;    // the pivot rotated to turn the track
  Ref<GameObject> fieldBlock;     // the track: parent of all stage blocks
  Ref<GameObject> player;         // hero root: forward motion moves its z, steering its x
  Ref<Animator> playerAnim;       // the hero's animator (on mainPlayer's object)
  Ref<GameObject> slider;         // the steering surface; active means steering is possible
  Ref<GameObject> bossMonster;
  Ref<GameObject> fever;          // the fever section
  Ref<GameObject> enemys;         // container of the runner enemies
  Ref<Material> color;            // the one material shared by every runner enemy
  Ref<GameObject> items;          // container of the power-up items
  Ref<SlowGate> slowGate;         // the stage's weapon gate
  Ref<GameObject> weapons;        // the group of weapon pick-ups
  Ref<GameObject> failCanvas;     // the failure screen; its retry control calls Retry
  Ref<Transform> deadPoint;       // where the hero is thrown when hit
  Ref<Animator> bossAnim;
  Ref<Transform> effectPoint;     // aim point of hero effects
  std::vector<Ref<BoxCollider>> weaponBoxs;
  Ref<GameObject> bossStage;      // boss arena root
  Ref<GameObject> midderStage;    // middle-boss arena root
  Ref<GameObject> leftBlock;
  Ref<GameObject> centerBlock;
  Ref<GameObject> rightBlock;
  Ref<Canvas> grayback;           // dark overlay on failure and at the boss fight's end
  Ref<GameObject> expBar;         // the level gauge: child 1 the fill image, child 2 the icon
  std::string fire;               // gauge icon sprite during fever
  Ref<GameObject> canvasText;     // the start prompt
  Ref<GameObject> cameraPos;      // camera spot for the boss stage
  Ref<GameObject> trap;           // container of the traps
  Ref<GameObject> optionBar;      // option buttons, slid away when the run starts
  std::vector<Ref<GameObject>> midders;  // the middle bosses' minion groups
  MaterialData baseMat;                 // the materials the stage's objects draw with
  std::vector<MaterialData> matSet;     // the palettes copied into baseMat by "stageCode"

  // --- tuning ---
  int32_t stageLevel = 0;         // this scene's stage number
  float animationSpeed = 1;       // hero animator speed while running
  float scrollSpeed = 1;          // forward speed factor
  float rotateSpeed = 1;          // seconds of a track turn
  float baseTime = 0.02f;         // the normal physics step, restored after slow motion
  float fieldLimit = 0;           // half-width of the steering range
  Color enemyRed{1, 0, 0, 1};
  Color enemyEmissionRed{0, 0, 0, 1};
  Color enemyGreen{0, 1, 0, 1};
  Color enemyEmissionGreen{0, 0, 0, 1};
  float colorChangeDuration = 1;
  float smoothness = 0.02f;
  float zoomN = 60;               // camera field of view during fever
  float level1Scale = 1;
  float level2Scale = 1;
  float level3Scale = 1;
  float swaipeDic = 1;            // steering sensitivity
  bool left = false;              // direction of the last turn
  bool right = false;
  std::vector<Ref<Material>> skys;
  std::vector<Vec3> enemyBonePos;  // rest pose of an enemy's bones
  std::vector<Quat> enemyBoneRot;

  // --- layout rows, sorted along the run ---
  std::vector<ObjectPositionData> enemysData;
  std::vector<ObjectPositionData> itemsData;
  std::vector<ObjectPositionData> midderData;

  // --- templates ---
  Ref<GameObject> rotater;        // pivot template for turns
  Ref<GameObject> slamEffect;
  Ref<GameObject> midderEffect;
  Ref<GameObject> thunderStorm;
  Ref<GameObject> thunderEffect;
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
  void GameStart();
  void GameStopper();
  void Stopper(float sec);
  void GameOver();
  void PlayerHit();
  void Retry();
  void NextLevel();
  void CloseEXP();
  void CallHeroData();
  void ReTakeWeapon();
  void SetWeapons();
  void SetPoint(float p) { point = p; }
  // The interstitial placement after a clear, and its two ways to show the ad.
  void ISCaller();
  void CallIS();
  void CallISIS();
  float GetPoint() const { return point; }

  // --- track population ---
  void CallDatas_2();
  void EnemySetting(int cnt);
  void ItemSetting(int cnt);
  void MidderSetting(int cnt);
  void Midder();
  void EnemyRefill();
  void ItemRefill();
  void MidderRefill();
  void ItemShutDown();

  // --- layout authoring ---
  void CallDatas();
  void Scan();
  void Scanner_1();
  void Scanner_2();
  void Scanner_3(GameObject& midder);
  void SortReverse(std::vector<ObjectPositionData>& list) const;

  // --- enemy colour and stage palette ---
  void ColorSetting();
  void ColorChange();
  void SwapMaterial();
  void SkyChanger();

  // --- fever ---
  void FeverMode();
  void FeverEnd();

  // --- track turning ---
  // Swings the track 90 degrees about the corner at t, the turn's block holder carrying it
  // (+90 when checker); started by a corner's switch.
  Routine RotateStage(bool checker, Ref<GameObject> holder, Ref<Transform> t);
  // Ends a turn: the holder back onto the hero's line, the run and steering restarted.
  void Ballancer();

  // --- effects, camera and haptics ---
  // Hit effects taken from the pools by the hero's type.
  void PhysicFX(Transform& t);
  void MidderPhysicFX(Transform& t);
  void MidderPhysicFX(Rigidbody& body);
  void ThunderHitFX(Transform& t);
  void ThunderPhysicFX(Transform& t);
  void SplashFX(Transform& t);
  void RangeFX(Transform& t);
  void RangeMultiFX(Transform& t);
  void GreenFX(Transform& t);
  void DamageFX(Transform& t);
  // Effects copied from the director's templates.
  void SlamFX(Transform& t);
  void ThunderStormFX(Transform& t);
  void ImpactFX(Transform& t);
  void MidderFX(Transform& t);
  void LevelUp(Transform& t);
  void CharacterFX();
  void StompFX(Transform& t);
  void DamageFieldFX(Transform& t, bool sign);
  void DamageFieldLowFX(Transform& t, bool sign);
  void ShakeCamera();
  void ZoomOut();
  void ZoomIn();
  static void Vibrate();

  // --- boss finishers ---
  // Starts the finisher of hero type `type` (0 to 4); any other type plays nothing.
  void HeartMissleBlaster(int type);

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

  // Set once the stage is lost, so that a start scheduled before cannot move the thrown hero.
  bool lost_ = false;
};

}  // namespace gl
