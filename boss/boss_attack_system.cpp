/*
 * Runs a timing bar that ends in the boss's leap. StartPointer starts a routine that sweeps the
 * pointer between two marks until StopPointer freezes it, hides the button and calls Finish, which
 * plays the storm effect and sends the boss down the track. Where the pointer stopped is not read
 * here.
 */
#include "boss/boss_attack_system.h"

#include "stage/stage_context.h"
#include "stage/stage_effects.h"
#include "hero/player_controller.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl {

StageLink BossAttackSystem::mainSystem;
Ref<PlayerController> BossAttackSystem::player;

namespace {
constexpr float kJumpHeight = 1;   // the boss lands at y = 1
constexpr float kJumpBack = 8;     // and 8 units further down the track
constexpr float kJumpPower = 1;
constexpr float kJumpTime = 10;
}  // namespace

void BossAttackSystem::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
}

void BossAttackSystem::StartPointer() { StartRoutine("StickMover", StickMover()); }

Routine BossAttackSystem::StickMover() {
  // `speed` is a duration, used for both tween and wait, so a larger value sweeps slower. A
  // missing pointer or mark skips its move but keeps the rhythm.
  for (;;) {
    // The first sweep always goes to the right mark.
    if (GameObject* p = pointer.get(); p && rightP) Tweens::MoveX(p->transform(), rightP->position().x, speed);
    co_await Wait(speed);
    if (GameObject* p = pointer.get(); p && leftP) Tweens::MoveX(p->transform(), leftP->position().x, speed);
    co_await Wait(speed);
  }
}

void BossAttackSystem::StopPointer() {
  // Paused, not killed: the pointer freezes where the player stopped it.
  if (GameObject* p = pointer.get()) Tweens::Pause(p->transform());
  // Without this the next leg would start a fresh tween after the pause.
  StopRoutine("StickMover");
  if (Button* b = button.get()) b->gameObject().SetActive(false);
  Finish();
}

void BossAttackSystem::Finish() {
  StageContext* director = mainSystem.context();
  // The effect follows the director's boss, the jump the `boss` field; either can be missing
  // alone.
  if (director && director->bossMonster) mainSystem.effects()->ThunderStormFX(director->bossMonster->transform());
  GameObject* target = boss.get();
  if (!target) return;
  Transform& t = target->transform();
  const Vec3 p = t.position();
  // Height is absolute, z relative: from z = 50 the boss lands at y = 1, z = 42.
  Tweens::Jump(t, {p.x, kJumpHeight, p.z - kJumpBack}, kJumpPower, 1, kJumpTime);
}

void BossAttackSystem::Fields(FieldVisitor& v) {
  Field(v, "button", button);
  Field(v, "pointer", pointer);
  Field(v, "leftP", leftP);
  Field(v, "rightP", rightP);
  Field(v, "type", type);
  Field(v, "boss", boss);
  Field(v, "speed", speed);
}

void BossAttackSystem::Operations(OperationVisitor& v) {
  v.Operation("StartPointer", [this] { StartPointer(); });
  v.Operation("StopPointer", [this] { StopPointer(); });
  v.Operation("Finish", [this] { Finish(); });
  v.RoutineOp("StickMover", [this] { return StickMover(); });
}

}  // namespace gl
