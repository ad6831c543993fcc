/*
 * Turns one trigger contact into a won or lost encounter. Start publishes the aim point and the
 * layout anchor to the director; OnTriggerEnter weighs the hero's power and either ends the run or
 * gathers the minions and starts OnSkills, which plays the win out over timed waits. The gathering
 * has to come first, because the routine only walks the list. The director link and the player
 * pointer are static, shared by all encounters, and are fetched again in Start, on contact and
 * after the routine's opening waits.
 */
#include "enemies/middle_boss_stage.h"

#include <cstddef>
#include <string_view>

#include "enemies/middle_minions.h"
#include "hero/hero_type.h"
#include "hero/player_controller.h"
#include "hud/score_system.h"
#include "layout/csv_data_manager.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/tween.h"
#include "stage/run_control.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {

StageLink MiddleBossStage::mainSystem;
PlayerController* MiddleBossStage::player = nullptr;

namespace {

constexpr float kWinningPower = 10;
constexpr float kGaugeOut = -500;
constexpr double kMinionBeat = 0.015;
// A block holds at most every minion group the pools make.
constexpr std::size_t kMostMinions = 38;

void SetHeroFloat(std::string_view name, float value) {
  StageContext* director = MiddleBossStage::mainSystem.context();
  if (Animator* anim = director ? director->playerAnim.get() : nullptr) anim->SetFloat(name, value);
}

void SlideGauge(float x) {
  StageContext* director = MiddleBossStage::mainSystem.context();
  if (GameObject* bar = director ? director->expBar.get() : nullptr) Tweens::MoveX(bar->transform(), x, 1);
}

void ScoreUp() {
  if (ScoreSystem* score = ScoreSystem::inst) score->ScoreUp();
}

}  // namespace

void MiddleBossStage::Start() {
  Refresh();
  // Reserved ahead of the director check, so up to 38 minions fit without a reallocation even when
  // no director was found here.
  minions.reserve(kMostMinions);  // gathered mid-run, when the encounter is won
  if (!mainSystem) return;
  mainSystem.context()->effectPoint = effectPoint;
  if (GameObject* anchor = Anchor()) mainSystem.context()->midders.push_back(anchor);
}

void MiddleBossStage::Refresh() {
  // The cached singletons clear themselves with their scene; never hold on to a stale one.
  mainSystem = Stage::Link();
  player = PlayerController::inst;
}

// Climbs two levels and takes the grandparent's first child. A missing level gives null, which
// both callers test for.
GameObject* MiddleBossStage::Anchor() const {
  Transform* parent = transform().parent();
  Transform* grandparent = parent ? parent->parent() : nullptr;
  Transform* anchor = grandparent ? grandparent->GetChild(0) : nullptr;
  return anchor ? &anchor->gameObject() : nullptr;
}

void MiddleBossStage::MidderScan() {
  CsvDataManager* data = CsvDataManager::inst;
  if (GameObject* anchor = Anchor(); anchor && data) data->SaveMidder(*anchor, true);
}

void MiddleBossStage::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body") || fought_) return;
  Refresh();
  // Leaves before fought_ is set, so a contact without a player does not use up the encounter.
  if (!player) return;
  fought_ = true;
  // Strictly less: power 9 loses, power 10 wins.
  if (player->power < kWinningPower) {
    PlayerOver();
    return;
  }
  player->weaponChecker = true;
  MinionsSet();
  if (mainSystem) {
    if (GameObject* bar = mainSystem.context()->optionBar.get()) bar->SetActive(false);
  }
  SlideGauge(kGaugeOut);
  if (IsHeroType(player->type, HeroType::Lover)) {
    StageEffects::Vibrate();
    if (mainSystem) mainSystem.effects()->CharacterFX();
  }
  SetHeroFloat("Slam", 1);
  StartRoutine("OnSkills");
}

// Appends to the list without clearing it. Children that carry no MiddleMinions are skipped, and
// the others get this encounter's effectPoint as the centre that SlamEx pushes from.
void MiddleBossStage::MinionsSet() {
  Transform* block = minionBlock.get();
  if (!block) return;
  // Child 0 holds the block's own parts.
  for (int i = 1; i < block->childCount(); ++i) {
    MiddleMinions* minion = block->GetChild(i)->gameObject().GetComponent<MiddleMinions>();
    if (!minion) continue;
    minion->ex = effectPoint;
    minions.push_back(minion);
  }
}

void MiddleBossStage::PlayerOver() {
  SetHeroFloat("Fail", 1);
  if (mainSystem) mainSystem.run()->GameOver();
}

// The slam lands 0.7 + 0.6 = 1.3 seconds after contact. From there a Cowboy takes the minions in
// three passes, one beat each, while other heroes knock them all back at once and clear them in a
// single pass. With 38 minions a pass has 38 x 0.015 = 0.57 seconds of waits.
Routine MiddleBossStage::OnSkills() {
  co_await Wait(0.7);
  co_await Wait(0.6);
  Refresh();
  // Decided once and kept across the later waits, so a change of player midway cannot mix the two
  // sequences.
  const bool cowboy = player && IsHeroType(player->type, HeroType::Cowboy);
  if (mainSystem && player) {
    // Melee heroes and the Cowboy show the slam where they stand, the rest at the aim point;
    // without an aim point no effect is shown.
    if (player->meelee || cowboy) {
      mainSystem.effects()->SlamFX(player->transform());
    } else if (Transform* point = effectPoint.get()) {
      mainSystem.effects()->SlamFX(*point);
    }
  }
  if (!cowboy) {
    for (const Ref<MiddleMinions>& m : minions)
      if (MiddleMinions* minion = m.get()) minion->SlamEx();
  }
  OffSkills();
  ShakeCamera();
  if (cowboy) {
    if (mainSystem) mainSystem.run()->Stopper(1.5f);
    // Every minion is marked, then shot, then cleared away.
    for (std::size_t i = 0; i < minions.size(); ++i) {
      if (MiddleMinions* minion = minions[i].get(); minion && mainSystem) mainSystem.effects()->MidderFX(minion->transform());
      co_await Wait(kMinionBeat);
    }
    // Walked by index because the routine suspends inside the loop: an index stays valid if the
    // list grows meanwhile, an iterator might not. Each Ref is also resolved anew, since a minion
    // may have gone during a wait.
    for (std::size_t i = 0; i < minions.size(); ++i) {
      if (MiddleMinions* minion = minions[i].get()) {
        if (mainSystem) mainSystem.effects()->PhysicFX(minion->transform());
        minion->SlamEx();
      }
      // Outside the null test, so a point is counted for each list entry, even one whose minion is
      // gone.
      ScoreUp();
      co_await Wait(kMinionBeat);
    }
    for (std::size_t i = 0; i < minions.size(); ++i) {
      if (MiddleMinions* minion = minions[i].get()) minion->boom();
      co_await Wait(kMinionBeat);
    }
  } else {
    if (mainSystem) mainSystem.run()->Stopper(1);
    co_await Wait(0.1);
    for (std::size_t i = 0; i < minions.size(); ++i) {
      if (MiddleMinions* minion = minions[i].get()) minion->boom();
      ScoreUp();
      co_await Wait(kMinionBeat);
    }
  }
  OffSkills();
  co_await Wait(0.3);
  SlideGauge(0);
}

// Undoes the "Slam" value set on contact. OnSkills calls it at the slam and again once the minions
// are cleared.
void MiddleBossStage::OffSkills() {
  SetHeroFloat("Slam", 0);
  SetHeroFloat("Level2Skill", 0);
  SetHeroFloat("Level3Skill", 0);
}

void MiddleBossStage::ShakeCamera() {
  if (Camera* camera = Camera::main()) Tweens::ShakePosition(camera->transform(), 0.1f, 0.1f, 10, 90, true);
}

void MiddleBossStage::Fields(FieldVisitor& v) {
  Field(v, "minionBlock", minionBlock);
  Field(v, "minions", minions);
  Field(v, "effectPoint", effectPoint);
}

void MiddleBossStage::Operations(OperationVisitor& v) {
  v.Operation("MidderScan", [this] { MidderScan(); });
  v.Operation("MinionsSet", [this] { MinionsSet(); });
  v.Operation("PlayerOver", [this] { PlayerOver(); });
  v.Operation("OffSkills", [this] { OffSkills(); });
  v.Operation("ShakeCamera", [this] { ShakeCamera(); });
  // This name has to match the string OnTriggerEnter passes to StartRoutine.
  v.RoutineOp("OnSkills", [this] { return OnSkills(); });
}

}  // namespace gl
