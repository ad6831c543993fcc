/*
 * Runs the end of the boss fight as named routines on a fixed timetable. HoldingAttack plays the
 * finisher, frees the ragdoll and pushes it, then hands over to StartFlight, which sets the camera
 * follow and the rest check going side by side. SpeedChecker ends the fight through FinalEvent,
 * which stops the follow, shows the clear screen and starts the director's "Clear" routine.
 * BossSwing is a second way into the same flight, without the finisher. The steps share the static
 * references taken in Start.
 */
#include "boss/boss_holding_system.h"

#include <cstdint>

#include "boss/boss_bricker.h"
#include "boss/boss_stage_manager.h"
#include "hero/hero_type.h"
#include "hero/player_controller.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"
#include "platform/ui.h"

namespace gl {

BossHoldingSystem* BossHoldingSystem::inst = nullptr;
StageLink BossHoldingSystem::mainSystem;
Ref<PlayerController> BossHoldingSystem::player;
Ref<BossStageManager> BossHoldingSystem::manager;

namespace {

// Counted from the start of HoldingAttack, the finisher plays at 0.6 s and the launch follows at
// 2.1 s.
constexpr float kFinisherDelay = 0.6f;
constexpr float kLaunchDelay = 1.5f;
// The blast centre sits this far ahead of each body, past its surface.
constexpr float kBlastAhead = 6;
constexpr float kBlastRadius = 5;
constexpr float kBlastLift = 2.5f;
constexpr float kSampleInterval = 0.1f;
constexpr float kStoppedSpeed = 2;
constexpr float kFallenY = -1;
constexpr int kStoppedSamples = 10;
constexpr float kFollowStep = 0.01f;
constexpr float kFollowBehind = 11;

}  // namespace

int BossHoldingSystem::RunningHeroType() {
  const PlayerController* hero = player.get();
  return hero ? hero->type : -1;
}

// A level other than 2 or 3 gets the weakest force, including the 0 that Launch passes when there
// is no hero. Launch applies the value twice to a body, so level 2 pushes with 170000 in all.
float BossHoldingSystem::LaunchForce(int level) {
  if (level == 3) return 120000;
  if (level == 2) return 85000;
  return 50000;
}

void BossHoldingSystem::Awake() { inst = this; }

void BossHoldingSystem::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
  manager = BossStageManager::inst;
}

// A newer instance may have taken inst in its Awake; destroying the older one must not clear it.
void BossHoldingSystem::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void BossHoldingSystem::StartHolding() { StartRoutine("HoldingAttack", HoldingAttack()); }

// Before the launch this cancels the attack. After it the flight goes on, because GetBoss and
// SpeedChecker are routines of their own.
void BossHoldingSystem::StopHolding() { StopRoutine("HoldingAttack"); }

Routine BossHoldingSystem::HoldingAttack() {
  // Start may have run while no manager was there, so the lookup is repeated before the charge,
  // the launch and the camera follow depend on it.
  if (!manager) manager = BossStageManager::inst;
  // The Berserker's charge runs from the start of the fight; the others' from their finisher.
  if (IsHeroType(RunningHeroType(), HeroType::Berserker) && manager) manager->Charging();
  if (StageContext* director = mainSystem.context(); director && director->expBar) director->expBar->SetActive(false);
  if (PlayerController* h = player.get()) h->itemChecker = true;
  co_await Wait(kFinisherDelay);
  if (StageEffects* effects = mainSystem.effects()) effects->HeartMissleBlaster(RunningHeroType());
  co_await Wait(kLaunchDelay);
  if (BossStageManager* arena = manager.get()) Launch(*arena);
  StartFlight();
  if (PlayerController* h = player.get(); h && h->level_1) h->level_1->fillAmount = 0;
}

void BossHoldingSystem::Launch(BossStageManager& arena) const {
  // The animator goes off first, so that the animation does not hold the pose against the physics
  // that takes over below.
  if (Animator* anim = arena.bossAnim.get()) anim->SetEnabled(false);
  const PlayerController* hero = player.get();
  const float force = LaunchForce(hero ? hero->level : 0);
  for (const Ref<Rigidbody>& rig : arena.rigs) {
    Rigidbody* body = rig.get();
    if (!body) continue;
    // A kinematic body ignores forces, so this must come before the pushes.
    body->SetIsKinematic(false);
    const Vec3 p = body->position();
    // The centre lies on world x = 0 and ahead in z, so the push goes towards lower z, and a body
    // off the middle is also pushed outwards. For a body at z = -30 the centre is at -24. That is
    // 6 from the body's position but the radius is 5, so the blast counts on the collider reaching
    // at least 1 towards it.
    const Vec3 centre{0, p.y, p.z + kBlastAhead};
    // Two pushes in the same step: the body takes twice the one-step impulse.
    body->AddExplosionForce(force, centre, kBlastRadius, kBlastLift);
    body->AddExplosionForce(force, centre, kBlastRadius, kBlastLift);
  }
}

void BossHoldingSystem::StartFlight() {
  StartRoutine("GetBoss", GetBoss());
  StartRoutine("SpeedChecker", SpeedChecker());
  if (BossBricker* crusher = BossBricker::inst) crusher->Starter();
}

// Height, tilt and field of view ease over one second, while z is retargeted every step to stay 11
// ahead of the holder. With the holder at z = -50 the camera heads for -39. The loop has no end of
// its own; FinalEvent stops it by name.
Routine BossHoldingSystem::GetBoss() {
  if (Camera* camera = Camera::main()) {
    Transform& t = camera->transform();
    Tweens::MoveY(t, 10, 1);
    Tweens::Rotate(t, {35, 168.329f, -0.158f}, 1);
    Tweens::FieldOfView(*camera, 75, 1);
  }
  for (;;) {
    const BossStageManager* arena = manager.get();
    const Transform* target = arena ? arena->holder.get() : nullptr;
    if (Camera* camera = Camera::main(); camera && target)
      Tweens::MoveZ(camera->transform(), target->position().z + kFollowBehind, kFollowStep);
    co_await Wait(kFollowStep);
  }
}

Routine BossHoldingSystem::SpeedChecker() {
  // Each running checker keeps its own count.
  int32_t stack = 0;
  for (;;) {
    // Waiting first gives the launch a moment to set the body moving. Ten counted samples at 0.1 s
    // apart mean the fight lasts at least a second after launch.
    co_await Wait(kSampleInterval);
    const BossStageManager* arena = manager.get();
    const Rigidbody* body = arena && !arena->rigs.empty() ? arena->rigs[0].get() : nullptr;
    if (!body) continue;
    // Samples add up and are never taken back: ten slow or fallen ones in all end the fight.
    if (glm::length(body->velocity()) < kStoppedSpeed || body->position().y < kFallenY) ++stack;
    if (stack >= kStoppedSamples) {
      FinalEvent();
      co_return;
    }
  }
}

void BossHoldingSystem::FinalEvent() {
  // From here on ScoreScaler ignores further contacts, so the multiplier is settled before "Clear"
  // starts.
  fightOver_ = true;
  // The follow must end before TurnCamera below, or both would keep moving the camera's z.
  StopRoutine("GetBoss");
  StageContext* director = mainSystem.context();
  if (director && director->grayback) director->grayback->SetEnabled(true);
  if (GameObject* screen = clearUI.get()) screen->SetActive(true);
  if (BossStageManager* arena = manager.get()) arena->TurnCamera();
  if (Component* main = mainSystem.director()) main->StartRoutine("Clear");
}

// Frees the bodies as Launch does, but moves only the first one, by a jump instead of a blast.
// From z = -30 its target is z = -180, with x and y at 0.
void BossHoldingSystem::BossSwing() {
  BossStageManager* arena = manager ? manager.get() : BossStageManager::inst;
  if (arena) {
    if (Animator* anim = arena->bossAnim.get()) anim->SetEnabled(false);
    for (const Ref<Rigidbody>& rig : arena->rigs)
      if (Rigidbody* body = rig.get()) body->SetIsKinematic(false);
    if (Rigidbody* body = arena->rigs.empty() ? nullptr : arena->rigs[0].get())
      body->Jump({0, 0, body->position().z - 150}, 20, 3, 4);
  }
  StartFlight();
}

void BossHoldingSystem::ShakeCamera() {
  if (Camera* camera = Camera::main()) Tweens::ShakePosition(camera->transform(), 0.01f, 0.007f, 10, 90, true);
}

void BossHoldingSystem::Fields(FieldVisitor& v) { Field(v, "clearUI", clearUI); }

void BossHoldingSystem::Operations(OperationVisitor& v) {
  v.Operation("StartHolding", [this] { StartHolding(); });
  v.Operation("StopHolding", [this] { StopHolding(); });
  v.Operation("FinalEvent", [this] { FinalEvent(); });
  v.Operation("BossSwing", [this] { BossSwing(); });
  v.Operation("ShakeCamera", [this] { ShakeCamera(); });
  v.RoutineOp("HoldingAttack", [this] { return HoldingAttack(); });
  v.RoutineOp("GetBoss", [this] { return GetBoss(); });
  v.RoutineOp("SpeedChecker", [this] { return SpeedChecker(); });
}

}  // namespace gl
