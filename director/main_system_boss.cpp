// The director's boss finishers: one timed routine per hero type, played 0.6 s into the
// holding fight. Each starts the score charge (but the Berserker's, which the fight has
// started already), then rains pooled hit effects around the hero or plays one big skill
// effect, telling the boss it is hit and shaking the camera.
#include <array>
#include <string_view>

#include "boss/boss_stage_manager.h"
#include "director/main_system.h"
#include "hero/player_controller.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "pools/pool_manager.h"

namespace gl {

namespace {

constexpr std::array<std::string_view, 5> kFinishers{"ThunerStormBlast", "HeartMissleBlast", "CriticalCutterBlast",
                                                     "GatheringBlast", "GiantSlamBlast"};
constexpr float kSkillWait = 1.8f;
constexpr int kSkillShakes = 5;
constexpr float kSkillShakeInterval = 0.1f;

void Charge() {
  if (BossStageManager* arena = BossStageManager::inst) arena->Charging();
}

// The boss animator picks one of its two hit reactions.
void HitBoss(const Ref<Animator>& bossAnim) {
  if (Animator* anim = bossAnim.get()) anim->SetInteger("Damage", Random::Range(1, 3));
}

Vec3 HeroRoot(const Ref<GameObject>& player) {
  const GameObject* root = player.get();
  return root ? root->transform().position() : Vec3{0, 0, 0};
}

void PlaceAt(GameObject* effect, Vec3 position) {
  if (effect) effect->transform().SetPosition(position);
}

// A skill template copied at the hero with the template's own rotation; templates are kept
// inactive, the copy is the live effect.
void CopySkill(const Ref<GameObject>& skill) {
  const GameObject* source = skill.get();
  const PlayerController* hero = MainSystem::mainPlayer;
  if (!source || !hero) return;
  GameObject& copy = GameObject::Instantiate(*source, hero->transform().position(), source->transform().rotation());
  copy.SetActive(true);
}

void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void MainSystem::HeartMissleBlaster(int type) {
  if (type < 0 || type >= static_cast<int>(kFinishers.size())) return;
  StartRoutine(kFinishers[static_cast<std::size_t>(type)]);
}

Routine MainSystem::ThunerStormBlast() {
  Charge();
  for (int i = 0; i < 50; ++i) {
    const Vec3 p = HeroRoot(player);
    const float x = p.x + Random::Range(-1.5f, 1.5f);
    const float z = p.z + Random::Range(-3.0f, 0.2f);
    // Strikes come down on the ground, wherever the hero stands.
    PlaceAt(PoolManager::GetStrike(transform()), {x, 0, z});
    HitBoss(bossAnim);
    co_await Wait(0.03);
    ShakeCamera();
    Vibrate();
  }
}

Routine MainSystem::HeartMissleBlast() {
  Charge();
  for (int i = 0; i < 40; ++i) {
    const Vec3 p = HeroRoot(player);
    const float x = p.x + Random::Range(-1.0f, 1.0f);
    const float y = p.y + Random::Range(0.5f, 1.5f);
    const float z = p.z + Random::Range(-0.1f, 0.6f);
    PlaceAt(PoolManager::GetLoverShot1(transform()), {x, y, z});
    HitBoss(bossAnim);
    Vibrate();
    ShakeCamera();
    co_await Wait(0.05);
  }
}

Routine MainSystem::CriticalCutterBlast() {
  // No charge here: the holding fight started the Berserker's with the fight.
  CopySkill(berserkerSkill);
  co_await Wait(kSkillWait);
  for (int i = 0; i < kSkillShakes; ++i) {
    ShakeCamera();
    Vibrate();
    co_await Wait(kSkillShakeInterval);
  }
}

Routine MainSystem::GatheringBlast() {
  if (PlayerController* hero = mainPlayer) {
    Tweens::LocalRotate(hero->transform(), {0, 35, 0}, 0.2f);
    SetActive(hero->upgradeItem(0, 0), false);
    SetActive(hero->upgradeItem(1, 0), false);
    // Stays on until the stage clear hides it.
    SetActive(hero->gathering.get(), true);
  }
  Charge();
  for (int i = 0; i < 25; ++i) {
    const Vec3 p = HeroRoot(player);
    const float x = p.x + Random::Range(-1.0f, 1.0f);
    const float y = p.y + Random::Range(0.5f, 2.5f);
    PlaceAt(PoolManager::GetGunPhysic(transform()), {x, y, p.z - 3});
    HitBoss(bossAnim);
    ShakeCamera();
    Vibrate();
    co_await Wait(0.1);
  }
}

Routine MainSystem::GiantSlamBlast() {
  Charge();
  CopySkill(musleSkill);
  co_await Wait(kSkillWait);
  for (int i = 0; i < kSkillShakes; ++i) {
    ShakeCamera();
    Vibrate();
    co_await Wait(kSkillShakeInterval);
  }
}

void MainSystem::BossOperations(OperationVisitor& v) {
  v.RoutineOp("ThunerStormBlast", [this] { return ThunerStormBlast(); });
  v.RoutineOp("HeartMissleBlast", [this] { return HeartMissleBlast(); });
  v.RoutineOp("CriticalCutterBlast", [this] { return CriticalCutterBlast(); });
  v.RoutineOp("GatheringBlast", [this] { return GatheringBlast(); });
  v.RoutineOp("GiantSlamBlast", [this] { return GiantSlamBlast(); });
}

}  // namespace gl
