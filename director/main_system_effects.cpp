// The director's effect, camera and haptic helpers. Hit effects come from the pools by the
// running hero's type; the others are copies of the director's templates, which the
// director never removes (each effect ends itself).
#include <array>

#include "director/main_system.h"
#include "hero/hero_type.h"
#include "hero/player_controller.h"
#include "hud/option_manager.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"
#include "pools/pool_manager.h"

namespace gl {

namespace {

using Getter = GameObject* (*)(Transform&);
// One pool getter per hero type (Thor, Lover, Berserker, Cowboy, Musle); null: no effect.
using ByType = std::array<Getter, 5>;

constexpr ByType kPhysic{&PoolManager::GetMusleSplash, &PoolManager::GetLoverPhysic1, &PoolManager::GetSwordPhysic,
                         &PoolManager::GetGunPhysic, &PoolManager::GetMuslePhysic1};
constexpr ByType kMidderPhysic{&PoolManager::GetThorSplash, &PoolManager::GetLoverPhysic1,
                               &PoolManager::GetSwordSplash, &PoolManager::GetGunPhysic,
                               &PoolManager::GetMusleSplash};
constexpr ByType kThunder{&PoolManager::GetThorPhysic2, &PoolManager::GetLoverPhysic1, &PoolManager::GetSwordPhysic2,
                          &PoolManager::GetGunPhysic2, &PoolManager::GetMuslePhysic2};
constexpr ByType kSplash{nullptr, &PoolManager::GetLoverSplash, &PoolManager::GetSwordSplash, &PoolManager::GetExp,
                         &PoolManager::GetMusleSplash};
constexpr ByType kRange{nullptr, &PoolManager::GetLoverShot1, nullptr, &PoolManager::GetShot1, nullptr};
constexpr ByType kRangeMulti{nullptr, &PoolManager::GetLoverShot2, nullptr, &PoolManager::GetShot2, nullptr};

void TakeByType(const ByType& table, Transform& t) {
  const PlayerController* hero = MainSystem::mainPlayer;
  if (!hero || hero->type < 0 || hero->type >= static_cast<int>(table.size())) return;
  if (Getter get = table[static_cast<std::size_t>(hero->type)]) get(t);
}

// Templates are kept inactive in the scene; the copy is the live effect.
GameObject* Spawn(const Ref<GameObject>& original, Vec3 position, Quat rotation) {
  const GameObject* source = original.get();
  if (!source) return nullptr;
  GameObject& copy = GameObject::Instantiate(*source, position, rotation);
  copy.SetActive(true);
  return &copy;
}

Quat TemplateRotation(const Ref<GameObject>& original) {
  return original ? original->transform().rotation() : kIdentity;
}

// The template's rotation turned to face back along the track: its yaw set to 180 degrees.
Quat Yaw180(const Ref<GameObject>& original) {
  Vec3 euler = QuatToEuler(TemplateRotation(original));
  euler.y = 180;
  return EulerToQuat(euler);
}

Transform* HeroTransform() {
  PlayerController* hero = MainSystem::mainPlayer;
  return hero ? &hero->transform() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- pooled by hero type

void MainSystem::PhysicFX(Transform& t) { TakeByType(kPhysic, t); }
void MainSystem::MidderPhysicFX(Transform& t) { TakeByType(kMidderPhysic, t); }
void MainSystem::MidderPhysicFX(Rigidbody& body) { TakeByType(kMidderPhysic, body.transform()); }
void MainSystem::ThunderHitFX(Transform& t) { TakeByType(kThunder, t); }
void MainSystem::ThunderPhysicFX(Transform& t) { TakeByType(kThunder, t); }
void MainSystem::SplashFX(Transform& t) { TakeByType(kSplash, t); }
void MainSystem::RangeFX(Transform& t) { TakeByType(kRange, t); }

void MainSystem::RangeMultiFX(Transform& /*t*/) {
  // The spread shot leaves from the hero, wherever the target is.
  if (Transform* hero = HeroTransform()) TakeByType(kRangeMulti, *hero);
}

void MainSystem::GreenFX(Transform& t) { PoolManager::GetGreenFX(t); }
void MainSystem::DamageFX(Transform& t) { PoolManager::GetDamage(t); }

// ---------------------------------------------------------------- template copies

void MainSystem::SlamFX(Transform& t) { Spawn(slamEffect, t.position(), TemplateRotation(slamEffect)); }

void MainSystem::ThunderStormFX(Transform& t) { Spawn(thunderStorm, t.position(), t.rotation()); }

void MainSystem::ImpactFX(Transform& t) {
  GameObject* copy = Spawn(impact, t.position(), TemplateRotation(impact));
  if (copy && fieldBlock) copy->transform().SetParent(&fieldBlock->transform(), true);
}

void MainSystem::MidderFX(Transform& t) {
  if (mainPlayer && IsHeroType(mainPlayer->type, HeroType::Cowboy)) PoolManager::GetGunMark(t);
  GameObject* copy = Spawn(midderEffect, t.position(), t.rotation());
  if (copy && t.parent()) copy->transform().SetParent(t.parent(), true);
}

void MainSystem::LevelUp(Transform& t) {
  Transform* hero = HeroTransform();
  if (!hero) return;
  if (GameObject* copy = Spawn(levelUpEffect, hero->position(), hero->rotation())) copy->transform().SetParent(&t, true);
}

void MainSystem::CharacterFX() {
  Transform* hero = HeroTransform();
  if (!hero) return;
  if (GameObject* copy = Spawn(characterEffect, hero->position(), TemplateRotation(characterEffect)))
    copy->transform().SetParent(hero, true);
  Invoke("ReTakeWeapon", 1);
}

void MainSystem::StompFX(Transform& t) {
  if (GameObject* copy = Spawn(stomp, t.position(), TemplateRotation(stomp))) copy->transform().SetParent(&t, true);
}

void MainSystem::DamageFieldFX(Transform& t, bool sign) {
  Spawn(damageField, t.position(), sign ? TemplateRotation(damageField) : Yaw180(damageField));
}

void MainSystem::DamageFieldLowFX(Transform& t, bool sign) {
  Spawn(_damageField, t.position(), sign ? TemplateRotation(_damageField) : Yaw180(_damageField));
}

// ---------------------------------------------------------------- camera and haptics

void MainSystem::ShakeCamera() {
  if (Camera* camera = Camera::main()) Tweens::ShakePosition(camera->transform(), 0.1f, 0.1f, 10, 90, true);
}

void MainSystem::ZoomOut() {
  Camera* camera = Camera::main();
  if (!camera) return;
  zoomBuff = camera->fieldOfView;
  Tweens::FieldOfView(*camera, zoomN, 0.5f);
}

void MainSystem::ZoomIn() {
  if (Camera* camera = Camera::main()) Tweens::FieldOfView(*camera, zoomBuff, 0.5f);
}

void StageEffects::Vibrate() {
  // A medium pulse, and no plain buzz on phones without an impact engine; none at all for a
  // player who switched haptics off.
  if (!OptionManager::HapticsOn()) return;
  Haptics::Impact(HapticImpact::Medium, false);
}

void MainSystem::EffectOperations(OperationVisitor& v) {
  v.Operation("CharacterFX", [this] { CharacterFX(); });
  v.Operation("ShakeCamera", [this] { ShakeCamera(); });
  v.Operation("ZoomOut", [this] { ZoomOut(); });
  v.Operation("ZoomIn", [this] { ZoomIn(); });
  v.Operation("Vibrate", [] { Vibrate(); });
}

}  // namespace gl
