#pragma once
// The stage's shared effects, camera moves and haptics, as the subsystems call them; the
// director plays them from its pools and templates. Reached through Stage::effects().
namespace gl {

class Rigidbody;
class Transform;

class StageEffects {
 public:
  // Hit effects taken from the pools by the hero's type.
  virtual void PhysicFX(Transform& t) = 0;
  virtual void MidderPhysicFX(Transform& t) = 0;
  virtual void MidderPhysicFX(Rigidbody& body) = 0;
  virtual void ThunderHitFX(Transform& t) = 0;
  virtual void ThunderPhysicFX(Transform& t) = 0;
  virtual void SplashFX(Transform& t) = 0;
  virtual void RangeFX(Transform& t) = 0;
  virtual void RangeMultiFX(Transform& t) = 0;
  virtual void GreenFX(Transform& t) = 0;
  virtual void DamageFX(Transform& t) = 0;
  // Effects copied from the director's templates.
  virtual void SlamFX(Transform& t) = 0;
  virtual void ThunderStormFX(Transform& t) = 0;
  virtual void ImpactFX(Transform& t) = 0;
  virtual void MidderFX(Transform& t) = 0;
  virtual void LevelUp(Transform& t) = 0;
  virtual void CharacterFX() = 0;
  virtual void StompFX(Transform& t) = 0;
  virtual void DamageFieldFX(Transform& t, bool sign) = 0;
  virtual void DamageFieldLowFX(Transform& t, bool sign) = 0;
  virtual void ShakeCamera() = 0;
  virtual void ZoomOut() = 0;
  virtual void ZoomIn() = 0;
  // Starts the finisher of hero type `type` (0 to 4); any other type plays nothing.
  virtual void HeartMissleBlaster(int type) = 0;
  // A haptic pulse, unless the player switched haptics off; with or without a director.
  static void Vibrate();

 protected:
  ~StageEffects() = default;
};

}  // namespace gl
