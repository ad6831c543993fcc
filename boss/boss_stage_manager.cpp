/*
 * Turns the run into the boss fight and keeps what the fight needs from the scene. Start exchanges
 * references with the stage director, and the first "Body" contact calls Enter, which stops the
 * run, clears the running objects and schedules the camera turn and the start of the holding
 * fight. Enter also fixes buff from the score, which PowerCharge later spends, so the charge has
 * to come after the entry. BossHoldingSystem reaches the ragdoll, animator and camera turn through
 * inst.
 */
#include "boss/boss_stage_manager.h"

#include <algorithm>
#include <cmath>

#include "boss/score_scaler.h"
#include "boss/spawn_system.h"
#include "stage/run_control.h"
#include "stage/stage_context.h"
#include "hero/hero_type.h"
#include "hero/player_controller.h"
#include "hud/score_system.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"

namespace gl {

BossStageManager* BossStageManager::inst = nullptr;
StageLink BossStageManager::mainSystem;
Ref<PlayerController> BossStageManager::player;

namespace {

constexpr int kChargeStep = 3;
constexpr float kSlideTime = 0.5f;
constexpr float kCowboyDrop = 0.1f;
constexpr float kTurnDelay = 0.5f;
constexpr float kHoldingDelay = 1;
constexpr float kTurnTime = 1;

// An unset or vanished object is skipped, so a scene may lack some of the objects that Enter
// switches.
void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void BossStageManager::Awake() {
  // A later manager leaves before registering, so inst and the registered arena stay the same
  // object. OnDestroy keeps to this by unregistering only the owner.
  if (inst) return;
  inst = this;
  BossArena::Register(*this);
}

void BossStageManager::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
  slider = SteeringSurface::Current();
  // The exchange goes both ways: the director learns the arena's parent and the boss's animator,
  // and this manager takes its camera pose from the director. Enter later lines the hero up with
  // that parent.
  if (StageContext* director = mainSystem.context()) {
    if (Transform* parent = transform().parent()) director->bossStage = &parent->gameObject();
    director->bossAnim = bossAnim;
    if (GameObject* pose = director->cameraPos.get()) camerapos = &pose->transform();
  }
  if (Camera* camera = Camera::main()) mainCamera = &camera->gameObject();
}

void BossStageManager::OnDestroy() {
  if (inst != this) return;
  inst = nullptr;
  BossArena::Unregister(*this);
}

void BossStageManager::OnTriggerEnter(Collider& other) {
  if (entered_ || !other.CompareTag("Body")) return;
  // Set before Enter runs, so further colliders of the same hero find the arena already entered.
  entered_ = true;
  Enter();
}

// Left is tested before right, and the centre lane serves when neither flag is set. The steering
// object hidden in step 2 comes back in SladerSpawn, once the hero has finished its slide.
void BossStageManager::Enter() {
  const StageLink stage = mainSystem ? mainSystem : Stage::Link();
  StageContext* director = stage.context();
  PlayerController* hero = player ? player.get() : PlayerController::inst;
  if (!director) return;
  // 1. the score track of the lane the hero runs in
  SpawnSystem* lane = director->left ? leftSystem.get() : director->right ? rightSystem.get() : centerSystem.get();
  if (lane) lane->SpawnBlock();
  // 2. runner-only objects
  SetActive(director->slider, false);
  SetActive(director->fever, false);
  SetActive(director->enemys, false);
  const int type = hero ? hero->type : -1;
  // 3. the Cowboy rides high; bring it down to the arena floor
  if (IsHeroType(type, HeroType::Cowboy)) Tweens::MoveY(hero->transform(), 0, kCowboyDrop);
  // 4. fever ends here
  if (hero) {
    hero->feverCheck = false;
    SetActive(hero->feverEffectObj, false);
    SetActive(hero->feverAttack, false);
    SetActive(hero->feverRangeAttack, false);
  }
  // 5.
  stage.run()->GameStopper();
  // 6. 7. slide the hero in front of the boss
  if (GameObject* root = director->player.get()) {
    // Without a known boss stage the target is the hero's own x, so the slide leaves it in its
    // lane.
    const float x = director->bossStage ? director->bossStage->transform().position().x : root->transform().position().x;
    Tweens::MoveX(root->transform(), x, kSlideTime);
    if (IsHeroType(type, HeroType::Musle)) Tweens::MoveY(root->transform(), 0, kSlideTime);
  }
  // 8.
  Invoke("TurnCamera", kTurnDelay);
  // The camera starts turning at 0.5 s and takes a second, so the fight begins at 1 s with the
  // turn half done.
  Invoke("SladerSpawn", kHoldingDelay);
  // 9.
  if (Animator* anim = director->playerAnim.get()) anim->SetFloat("Level3Skill", 1);
  // 10. the charge's steps are fixed now
  const ScoreSystem* score = ScoreSystem::inst;
  // The division drops the remainder: a score of 17 gives 5 steps, which take 15, and the reset at
  // the end of PowerCharge clears the other 2.
  buff = score ? score->GetScore() / kChargeStep : 0;
  // 11. steering is over for this stage
  if (GameObject* surface = director->slider.get()) slider = surface->GetComponent<SteeringSurface>();
  if (SteeringSurface* steering = slider.get()) steering->bossSwitch = true;
}

// Used twice: on entry, and again from FinalEvent to bring the camera back from following the
// boss. Without a camera or a pose it stays where it is.
void BossStageManager::TurnCamera() {
  GameObject* camera = mainCamera.get();
  const Transform* pose = camerapos.get();
  if (!camera || !pose) return;
  Tweens::Move(camera->transform(), pose->position(), kTurnTime);
  Tweens::RotateQuaternion(camera->transform(), pose->rotation(), kTurnTime);
}

void BossStageManager::SladerSpawn() {
  StageContext* director = mainSystem.context();
  if (director) SetActive(director->slider, true);
  // The control is shown before the fight is handed to it.
  if (SteeringSurface* steering = slider.get()) steering->StartHoldingFight();
}

void BossStageManager::Charging() { StartRoutine("PowerCharge", PowerCharge()); }

// The number of steps was fixed on entry, so points gained or lost since then do not change it. A
// buff of zero or less skips straight to the reset.
Routine BossStageManager::PowerCharge() {
  for (int i = 0; i < buff; ++i) {
    // The score system is looked up again at each step, since it may go away during a wait.
    if (ScoreSystem* score = ScoreSystem::inst) score->DelScore(kChargeStep);
    co_await Wait(0.0001);
  }
  if (ScoreSystem* score = ScoreSystem::inst) score->ResetScore();
}

void BossStageManager::ShakeCamera() {
  if (GameObject* camera = mainCamera.get()) Tweens::ShakePosition(camera->transform(), 0.1f, 0.1f, 10, 90, true);
}

const Rigidbody* BossStageManager::trackedBody() const { return rigs.empty() ? nullptr : rigs[0].get(); }

// Gives the distance along z from the given point to the farthest active score block, on either
// side. Blocks still hidden, such as those of lanes not spawned, do not count. From z = -10 with
// blocks at -40 and -90 the result is 80; with none it is 0.
float BossStageManager::ScoreTrackReach(float z) const {
  float reach = 0;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.GetComponent<ScoreScaler>()) reach = std::max(reach, std::fabs(o.transform().position().z - z));
    return false;
  });
  return reach;
}

void BossStageManager::Fields(FieldVisitor& v) {
  Field(v, "rigs", rigs);
  Field(v, "slider", slider);
  Field(v, "bossAnim", bossAnim);
  Field(v, "mainCamera", mainCamera);
  Field(v, "camerapos", camerapos);
  Field(v, "holder", holder);
  Field(v, "buff", buff);
  Field(v, "leftSystem", leftSystem);
  Field(v, "centerSystem", centerSystem);
  Field(v, "rightSystem", rightSystem);
}

void BossStageManager::Operations(OperationVisitor& v) {
  v.Operation("TurnCamera", [this] { TurnCamera(); });
  v.Operation("SladerSpawn", [this] { SladerSpawn(); });
  v.Operation("Charging", [this] { Charging(); });
  v.Operation("ShakeCamera", [this] { ShakeCamera(); });
  v.RoutineOp("PowerCharge", [this] { return PowerCharge(); });
}

}  // namespace gl
