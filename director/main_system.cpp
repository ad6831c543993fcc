/*
 * Runs a stage from scene start to win or loss. Awake and Start register the director, gather the
 * hero, camera and steering, and have the data manager boot the layout. GameStart starts
 * GameController, the loop that moves hero and camera toward -z until GameStopper ends it by name;
 * Stopper interrupts it for a set time, GameOver ends it for the rest of the scene, and Clear
 * saves the progress. The Setting methods put the first layout rows on pooled objects, and the
 * Refill methods go on from the counters these leave.
 */
#include "director/main_system.h"

#include <algorithm>
#include <limits>
#include <string>

#include "boss/boss_stage_manager.h"
#include "director/field_setup.h"
#include "director/slider_system.h"
#include "enemies/enemy_controller.h"
#include "enemies/middle_minions.h"
#include "hero/hero_data_system.h"
#include "hero/player_controller.h"
#include "hero/slow_gate.h"
#include "layout/csv_data_manager.h"
#include "layout/layout_text.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "pools/pool_manager.h"
#include "publisher/ads/time_interstitial_shower.h"
#include "publisher/analytics/events_manager.h"
#include "stage/progress_keys.h"
#include "stage/stage_catalog.h"

namespace gl {

MainSystem* MainSystem::inst = nullptr;
PlayerController* MainSystem::mainPlayer = nullptr;
HeroDataSystem* MainSystem::heroData = nullptr;

namespace {
// A stored counter edited up to the largest int stays there: one more would wrap it
// negative, and no stage answers to that.
int OneMore(int counter) { return counter < std::numeric_limits<int>::max() ? counter + 1 : counter; }
}  // namespace

// The first director registered wins, and the stage's parts are its own.
void MainSystem::BecomeDirector() {
  // Awake and Start both come here, and normally the second call finds inst set. Start's call
  // serves a director whose Awake met another one that has since gone.
  if (inst) return;
  inst = this;
  Stage::Register({this, this, this, this, this});
}

void MainSystem::Awake() {
  BecomeDirector();
  Application::SetTargetFrameRate(60);
  // The forward motion alone starts about 120 tweens a second; size the pools up front.
  Tweens::SetCapacity(1000, 50);
}

void MainSystem::Start() {
  // 1. the single instance
  BecomeDirector();
  // 2. the running hero and the roster
  mainPlayer = PlayerController::inst;
  heroData = HeroDataSystem::inst;
  // 3. the camera
  if (Camera* camera = Camera::main()) cameraObj = &camera->transform();
  // 4.
  if (mainPlayer) playerAnim = mainPlayer->gameObject().GetComponent<Animator>();
  // 5.
  Application::SetMultiTouchEnabled(false);
  Time::SetTimeScale(1);
  point = 1;
  // 6.
  if (FieldSetup* field = FieldSetup::inst) field->FieldSet();
  // 7.
  if (SteeringRecord* steering = SteeringSurface::Current()) steering->swaipeDic = swaipeDic;
  // 8.
  if (BossStageManager* arena = BossStageManager::inst) arena->slider = SliderSystem::inst;
  // 9.
  if (heroData) heroData->CallWeapons();
  // 10.
  if (SlowGate* gate = slowGate.get()) gate->SetWeapons();
  // 11.
  SwapMaterial();
  // 12.
  CallDatas_2();
  // 13.
  ColorSetting();
  // 14.
  if (EventsManager* events = EventsManager::instance.get()) events->TryStage(ProgressKeys::kStage.Get());
}

void MainSystem::OnDestroy() {
  // A director that lost the registration leaves the statics alone: they belong to the one in
  // inst.
  if (inst != this) return;
  inst = nullptr;
  Stage::Unregister(this);
  mainPlayer = nullptr;
  heroData = nullptr;
}

// ---------------------------------------------------------------- the run

void MainSystem::GameStart() {
  if (optionBar) {
    Transform& bar = optionBar->transform();
    Tweens::MoveX(bar, bar.position().x + 500, 1);
  }
  if (slider) slider->SetActive(true);
  if (!inst) inst = this;
  if (!playerAnim && mainPlayer) playerAnim = mainPlayer->gameObject().GetComponent<Animator>();
  if (Animator* anim = playerAnim.get()) {
    anim->SetFloat("Running", 1);
    anim->speed = animationSpeed;
  }
  // GameStopper stops the loop by this text, so both must spell it alike.
  StartRoutine("GameController", GameController());
}

// Each pass lowers z by 0.15 * scrollSpeed, so a scrollSpeed of 2 gives 0.3. Awake's figure of 120
// tweens a second, two to a pass, means about 60 passes, or some 9 units a second at scrollSpeed
// 1. Hero and camera take the same step, which keeps their distance on z. The loop has no exit of
// its own and has to be stopped from outside.
Routine MainSystem::GameController() {
  co_await Wait(0.01);
  for (;;) {
    // Several of these may run at once; each reads the same z, so they never add speed.
    const float step = 0.15f * scrollSpeed;
    if (GameObject* hero = player.get()) {
      Transform& t = hero->transform();
      Tweens::MoveZ(t, t.position().z - step, 0.01f);
    }
    if (Transform* camera = cameraObj.get()) Tweens::MoveZ(*camera, camera->position().z - step, 0.01f);
    co_await Wait(0.01);
  }
}

void MainSystem::GameStopper() { StopRoutine("GameController"); }

void MainSystem::Stopper(float sec) {
  GameStopper();
  if (!lost_) Invoke("GameStart", sec);
}

void MainSystem::GameOver() {
  GameStopper();
  // A start scheduled by a turn or a fight must not send the thrown hero on behind the
  // failure screen.
  lost_ = true;
  // The flag only turns away later Stopper calls; a start that is already waiting has to be
  // cancelled by name.
  CancelInvoke("GameStart");
  PlayerHit();
  if (slider) slider->SetActive(false);
  if (grayback) grayback->SetEnabled(true);
  if (expBar) expBar->SetActive(false);
  if (failCanvas) failCanvas->SetActive(true);
}

// Throws the hero to deadPoint; without one, only PhysicFX is applied. On its own this does not
// lose the stage: lost_, the failure screen and the end of the run belong to GameOver.
void MainSystem::PlayerHit() {
  if (player) PhysicFX(player->transform());
  if (player && deadPoint) Tweens::Jump(player->transform(), deadPoint->position(), 1, 1, 1);
}

// The order counts: the loop stops first so that it adds no further tweens, then the running ones
// are killed, because their targets belong to the scene being replaced.
void MainSystem::Retry() {
  ProgressKeys::kRe.Set(1);
  GameStopper();
  Tweens::KillAll();
  SceneManager::LoadScene(SceneManager::ActiveScene().buildIndex());
}

Routine MainSystem::Clear() {
  co_await Wait(0.4);
  // Read once, before the counter moves on: the fifth-stage test and the event below both mean the
  // stage just played.
  const int s = ProgressKeys::kStage.Get();
  if (s % 5 == 0) ProgressKeys::kStageCode.Set(OneMore(ProgressKeys::kStageCode.Get()));
  Time::SetTimeScale(1);
  if (mainPlayer && mainPlayer->gathering) mainPlayer->gathering->SetActive(false);
  if (Animator* anim = playerAnim.get()) anim->SetFloat("Victory", 1);
  if (EventsManager* events = EventsManager::instance.get()) events->ClearStage(s);
  // Set before the last wait, so the new stage number is in place when ISCaller runs.
  ProgressKeys::kStage.Set(OneMore(s));
  co_await Wait(0.5);
  ISCaller();
}

// Goes by stageLevel, this director's own field, and not by the saved stage, which Clear has
// already raised.
void MainSystem::NextLevel() {
  SceneManager::LoadScene(StageCatalog::SceneName(StageCatalog::NextStage(stageLevel)));
}

// Relies on the child order of the bar: child 1 has to carry the fill image, which drains to 0
// over 5 seconds. Without an image there, nothing happens.
void MainSystem::CloseEXP() {
  if (!expBar) return;
  Transform* fill = expBar->transform().GetChild(1);
  if (Image* image = fill ? fill->gameObject().GetComponent<Image>() : nullptr) Tweens::FillAmount(*image, 0, 5);
}

void MainSystem::CallHeroData() {
  if (heroData && mainPlayer) heroData->HeroDataSetup(mainPlayer->type);
}

void MainSystem::ReTakeWeapon() {
  if (GameObject* weapon = mainPlayer ? mainPlayer->upgradeItem(0, 0) : nullptr) weapon->SetActive(true);
}

void MainSystem::SetWeapons() {
  if (weapons && fieldBlock) weapons->transform().SetParent(&fieldBlock->transform(), true);
}

void MainSystem::ISCaller() { TimeInterstitialShower::DirectorISCaller(*this); }

void MainSystem::CallIS() { TimeInterstitialShower::DirectorCallIS(); }

void MainSystem::CallISIS() { TimeInterstitialShower::DirectorCallISIS(); }

// ---------------------------------------------------------------- track population

void MainSystem::CallDatas_2() {
  CsvDataManager* data = CsvDataManager::inst;
  if (!data) return;
  data->BootComp(false);
  data->BootComp(true);
}

// A row holds x, y, z and then three angles, as a world pose: 0, 0, -40, 0, 180, 0 puts the object
// at z = -40, turned 180 degrees about y. Callers name the parent when they take the object from
// the pool, before the pose is set here.
void MainSystem::Place(GameObject& object, const ObjectPositionData& row) {
  Transform& t = object.transform();
  t.SetPosition({row.value(0), row.value(1), row.value(2)});
  // Euler degrees: about z, then x, then y.
  t.SetRotation(EulerToQuat({row.value(3), row.value(4), row.value(5)}));
}

// Takes rows from the front, as many as exist: a cnt of 30 with 12 rows places 12. The loop starts
// at row 0, not at enemyCnt, so the count matches the rows used only when this runs once, from a
// count of 0. EnemyRefill then goes on at row enemyCnt, which is also the first row left out if
// the pool gave nothing.
void MainSystem::EnemySetting(int cnt) {
  if (!enemys) return;
  const int n = std::min(cnt, static_cast<int>(enemysData.size()));
  for (int i = 0; i < n; ++i) {
    GameObject* enemy = PoolManager::GetEnemys(enemys->transform());
    if (!enemy) return;
    Place(*enemy, enemysData[static_cast<std::size_t>(i)]);
    ++enemyCnt;
  }
}

void MainSystem::ItemSetting(int cnt) {
  // The first items sit under the director's grandparent; rows are world poses, so the
  // parent does not move them.
  Transform* parent = transform().parent();
  Transform* holder = parent ? parent->parent() : nullptr;
  if (!holder) return;
  const int n = std::min(cnt, static_cast<int>(itemsData.size()));
  for (int i = 0; i < n; ++i) {
    GameObject* item = PoolManager::GetItems(*holder);
    if (!item) return;
    Place(*item, itemsData[static_cast<std::size_t>(i)]);
    ++itemCnt;
  }
}

void MainSystem::MidderSetting(int cnt) {
  if (!first) return;
  const int n = std::min(cnt, static_cast<int>(midderData.size()));
  for (int i = 0; i < n; ++i) {
    GameObject* group = PoolManager::GetMidders(first->transform());
    if (!group) return;
    Place(*group, midderData[static_cast<std::size_t>(i)]);
    ++midderCnt;
  }
}

// Picks the group that is met first and fills it: with z of -50 and -120, the one at -50 becomes
// first. Of 60 rows, 38 then go under first, and the other 22 wait for MidderRefill, which puts
// them under second one at a time. A lone group leaves second as it was, and while that is empty
// MidderRefill does nothing.
void MainSystem::Midder() {
  if (midders.size() == 1) {
    first = midders[0];
  } else if (midders.size() >= 2 && midders[0] && midders[1]) {
    // The hero runs toward -z: the group with the larger z is met first.
    if (midders[0]->transform().position().z < midders[1]->transform().position().z) {
      first = midders[1];
      second = midders[0];
    } else {
      first = midders[0];
      second = midders[1];
    }
  }
  MidderSetting(38);
}

// Puts the next unused row on one pooled enemy; once enemyCnt reaches the number of rows, further
// calls do nothing.
void MainSystem::EnemyRefill() {
  if (enemyCnt >= static_cast<int>(enemysData.size()) || !enemys) return;
  GameObject* enemy = PoolManager::GetEnemys(enemys->transform());
  if (!enemy) return;
  obj = enemy;
  Place(*enemy, enemysData[static_cast<std::size_t>(enemyCnt)]);
  ++enemyCnt;
  // A pooled enemy may have been in use before, so its state is reset, and only after Place has
  // given it the new pose.
  if (EnemyController* controller = enemy->GetComponent<EnemyController>()) controller->ResetEnemy();
}

void MainSystem::ItemRefill() {
  if (itemCnt >= static_cast<int>(itemsData.size()) || !items) return;
  GameObject* item = PoolManager::GetItems(items->transform());
  if (!item) return;
  obj = item;
  Place(*item, itemsData[static_cast<std::size_t>(itemCnt)]);
  ++itemCnt;
}

void MainSystem::MidderRefill() {
  if (midderCnt >= static_cast<int>(midderData.size()) || !second) return;
  GameObject* group = PoolManager::GetMidders(second->transform());
  if (!group) return;
  obj = group;
  Place(*group, midderData[static_cast<std::size_t>(midderCnt)]);
  ++midderCnt;
  if (MiddleMinions* minion = group->GetComponent<MiddleMinions>()) minion->ResetEnemy();
}

// Lines the weapons up with the camera sideways: with the camera at x = 3, weapons at (0, 1, -200)
// go to (3, 1, -200). A path switch changes the camera's x, so the authored x may no longer fit.
// Height and z stay, and WeaponsSummon comes last, when the weapons are in place.
void MainSystem::ItemShutDown() {
  if (!weapons) return;
  Transform& w = weapons->transform();
  if (const Camera* camera = Camera::main()) {
    const Vec3 p = w.position();
    w.SetPosition({camera->transform().position().x, p.y, p.z});
  }
  if (fieldBlock) w.SetParent(&fieldBlock->transform(), true);
  if (SlowGate* gate = slowGate.get()) gate->WeaponsSummon();
}

// ---------------------------------------------------------------- layout authoring

void MainSystem::CallDatas() {
  CsvDataManager* data = CsvDataManager::inst;
  if (!data) return;
  data->Reader_2(false);
  data->Reader_2(true);
  data->MidderReader_2(true);
}

// Adds a row for each child of the container to what the list already holds, then sorts the whole
// list, so a fresh capture needs an empty list. The order matters because the Setting and Refill
// methods take rows from front to back.
void MainSystem::Capture(const GameObject& container, std::vector<ObjectPositionData>& list) {
  for (const Transform* child : container.transform().children()) list.push_back(LayoutText::CaptureValues(*child));
  LayoutText::SortReverse(list);
}

// Covers items and enemies only; Scanner_3 does the middle groups and has to be told the
// container.
void MainSystem::Scan() {
  Scanner_1();
  Scanner_2();
}

void MainSystem::Scanner_1() {
  if (items) Capture(*items, itemsData);
}

void MainSystem::Scanner_2() {
  if (enemys) Capture(*enemys, enemysData);
}

void MainSystem::Scanner_3(GameObject& midder) { Capture(midder, midderData); }

void MainSystem::SortReverse(std::vector<ObjectPositionData>& list) const { LayoutText::SortReverse(list); }

// ---------------------------------------------------------------- description

void MainSystem::Fields(FieldVisitor& v) {
  // A visitor sees the text names, so renaming a member in C++ keeps its old key unless the string
  // changes too. damageField and _damageField are separate entries, and lost_ has none.
  Field(v, "fieldMover", fieldMover);
  Field(v, "fieldRotater", fieldRotater);
  Field(v, "fieldBlock", fieldBlock);
  Field(v, "player", player);
  Field(v, "playerAnim", playerAnim);
  Field(v, "slider", slider);
  Field(v, "bossMonster", bossMonster);
  Field(v, "fever", fever);
  Field(v, "enemys", enemys);
  Field(v, "color", color);
  Field(v, "items", items);
  Field(v, "slowGate", slowGate);
  Field(v, "weapons", weapons);
  Field(v, "failCanvas", failCanvas);
  Field(v, "deadPoint", deadPoint);
  Field(v, "bossAnim", bossAnim);
  Field(v, "effectPoint", effectPoint);
  Field(v, "weaponBoxs", weaponBoxs);
  Field(v, "bossStage", bossStage);
  Field(v, "midderStage", midderStage);
  Field(v, "leftBlock", leftBlock);
  Field(v, "centerBlock", centerBlock);
  Field(v, "rightBlock", rightBlock);
  Field(v, "grayback", grayback);
  Field(v, "expBar", expBar);
  Field(v, "fire", fire);
  Field(v, "canvasText", canvasText);
  Field(v, "cameraPos", cameraPos);
  Field(v, "trap", trap);
  Field(v, "optionBar", optionBar);
  Field(v, "midders", midders);
  Field(v, "baseMat", baseMat);
  Field(v, "matSet", matSet);
  Field(v, "stageLevel", stageLevel);
  Field(v, "animationSpeed", animationSpeed);
  Field(v, "scrollSpeed", scrollSpeed);
  Field(v, "rotateSpeed", rotateSpeed);
  Field(v, "baseTime", baseTime);
  Field(v, "fieldLimit", fieldLimit);
  Field(v, "enemyRed", enemyRed);
  Field(v, "enemyEmissionRed", enemyEmissionRed);
  Field(v, "enemyGreen", enemyGreen);
  Field(v, "enemyEmissionGreen", enemyEmissionGreen);
  Field(v, "colorChangeDuration", colorChangeDuration);
  Field(v, "smoothness", smoothness);
  Field(v, "zoomN", zoomN);
  Field(v, "level1Scale", level1Scale);
  Field(v, "level2Scale", level2Scale);
  Field(v, "level3Scale", level3Scale);
  Field(v, "swaipeDic", swaipeDic);
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "skys", skys);
  Field(v, "enemyBonePos", enemyBonePos);
  Field(v, "enemyBoneRot", enemyBoneRot);
  Field(v, "enemysData", enemysData);
  Field(v, "itemsData", itemsData);
  Field(v, "midderData", midderData);
  Field(v, "rotater", rotater);
  Field(v, "slamEffect", slamEffect);
  Field(v, "midderEffect", midderEffect);
  Field(v, "thunderStorm", thunderStorm);
  Field(v, "thunderEffect", thunderEffect);
  Field(v, "characterEffect", characterEffect);
  Field(v, "berserkerSkill", berserkerSkill);
  Field(v, "impact", impact);
  Field(v, "levelUpEffect", levelUpEffect);
  Field(v, "musleSkill", musleSkill);
  Field(v, "stomp", stomp);
  Field(v, "damageField", damageField);
  Field(v, "_damageField", _damageField);
  Field(v, "rotateObj", rotateObj);
  Field(v, "obj", obj);
  Field(v, "cameraObj", cameraObj);
  Field(v, "zoomBuff", zoomBuff);
  Field(v, "point", point);
  Field(v, "enemyCnt", enemyCnt);
  Field(v, "itemCnt", itemCnt);
  Field(v, "midderCnt", midderCnt);
  Field(v, "first", first);
  Field(v, "second", second);
}

// These entries make methods reachable by text, as Invoke does with GameStart. They take no
// arguments, so Stopper, Scanner_3 and the Setting methods, which need one, are not among them.
void MainSystem::Operations(OperationVisitor& v) {
  ColorOperations(v);
  FeverOperations(v);
  EffectOperations(v);
  TurningOperations(v);
  BossOperations(v);
  v.Operation("GameStart", [this] { GameStart(); });
  v.Operation("GameStopper", [this] { GameStopper(); });
  v.Operation("GameOver", [this] { GameOver(); });
  v.Operation("PlayerHit", [this] { PlayerHit(); });
  v.Operation("Retry", [this] { Retry(); });
  v.Operation("NextLevel", [this] { NextLevel(); });
  v.Operation("CloseEXP", [this] { CloseEXP(); });
  v.Operation("CallHeroData", [this] { CallHeroData(); });
  v.Operation("ReTakeWeapon", [this] { ReTakeWeapon(); });
  v.Operation("SetWeapons", [this] { SetWeapons(); });
  v.Operation("ISCaller", [this] { ISCaller(); });
  v.Operation("CallIS", [this] { CallIS(); });
  v.Operation("CallISIS", [this] { CallISIS(); });
  v.Operation("CallDatas_2", [this] { CallDatas_2(); });
  v.Operation("Midder", [this] { Midder(); });
  v.Operation("EnemyRefill", [this] { EnemyRefill(); });
  v.Operation("ItemRefill", [this] { ItemRefill(); });
  v.Operation("MidderRefill", [this] { MidderRefill(); });
  v.Operation("ItemShutDown", [this] { ItemShutDown(); });
  v.Operation("CallDatas", [this] { CallDatas(); });
  v.Operation("Scan", [this] { Scan(); });
  v.Operation("Scanner_1", [this] { Scanner_1(); });
  v.Operation("Scanner_2", [this] { Scanner_2(); });
  v.RoutineOp("GameController", [this] { return GameController(); });
  v.RoutineOp("Clear", [this] { return Clear(); });
}

}  // namespace gl
