#pragma once
// A simulated body. It carries every collider on its object and below it (down to the next
// Rigidbody). A dynamic body falls under gravity, is pushed by contacts and forces, and writes
// its pose back to its transform after each physics step; a kinematic body follows its
// transform (tweens included) and pushes dynamic bodies out of its way. Setting the
// transform of a dynamic body moves it there. A body at rest falls asleep until something
// touches it, pushes it or wakes it.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace gl {

enum class ForceMode {
  Force,           // newtons, over the next physics step
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);

  // World-space linear velocity (m/s) and angular velocity (radians per second).
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // The body's world position (its transform's) and its centre of mass, which lies at the
  // volume-weighted middle of its colliders (at the position when it has none).
  Vec3 position() const;
  Vec3 worldCenterOfMass() const;

  // Puts the body to sleep: it stops, and stays still until touched, pushed or woken.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `centre` that fades linearly to nothing at `radius` (0: no fade), aimed
  // from a point `upwardsModifier` below the centre, so that positive values lift the body.
  // It acts at the point of the body's colliders nearest the centre, for one physics step.
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0);

  // Moves the body along the arc of a transform jump: x and z run to `end` under `ease`
  // while y rises by `power` and falls back `jumps` times, ending at `end`. Runs in
  // physics steps; a dynamic body is carried by its velocity, so it still collides, and
  // keeps its last velocity when the jump ends. A new jump replaces the current one.
  void Jump(Vec3 end, float power, int jumps, float duration, Ease ease = Ease::OutQuad);
  bool IsJumping() const;
  void StopJump();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

  // Engine side: the body's slot in the physics world, -1 when it has none.
  int physicsSlot = -1;

 private:
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace gl
