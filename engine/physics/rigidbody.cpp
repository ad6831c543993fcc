/*
 * Forwards the body component's calls to the current physics world. Mass, the kinematic flag and
 * the gravity flag are stored in the component, so they can be set with no world installed.
 * Velocities, sleep, forces and jumps are not stored here: without a world, reads give zero or
 * false and writes are dropped. The enable, disable and destroy hooks tie the component to its
 * record in the world.
 */
#include "platform/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "platform/transform.h"

namespace gl {

namespace {
// The lightest body the solver keeps stable.
constexpr float kLightest = 1e-7f;
}  // namespace

void Rigidbody::SetMass(float kilograms) {
  // NaN and infinity keep the current mass, while zero and negative values are raised to
  // kLightest, so SetMass(-5) stores 1e-7.
  const float m = std::isfinite(kilograms) ? std::max(kilograms, kLightest) : mass_;
  if (m == mass_) return;
  // Stored before the call, because ApplyBodySettings is handed only the component and not the new
  // value.
  mass_ = m;
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ApplyBodySettings(*this);
}

void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ApplyBodySettings(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ApplyBodySettings(*this);
}

Vec3 Rigidbody::velocity() const {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  return physics ? physics->Velocity(*this) : Vec3{0, 0, 0};
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SetVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  return physics ? physics->AngularVelocity(*this) : Vec3{0, 0, 0};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SetAngularVelocity(*this, w);
}

Vec3 Rigidbody::position() const { return transform().position(); }

Vec3 Rigidbody::worldCenterOfMass() const {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  // With no world the object's own position stands in for the centre of mass.
  return physics ? physics->CenterOfMass(*this) : transform().position();
}

void Rigidbody::Sleep() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Sleep(*this);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->WakeUp(*this);
}

bool Rigidbody::IsSleeping() const {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  return physics && physics->IsSleeping(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->AddForce(*this, force, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier) {
  if (PhysicsWorld* physics = PhysicsWorld::Current())
    physics->AddExplosionForce(*this, force, centre, radius, upwardsModifier);
}

void Rigidbody::Jump(Vec3 end, float power, int jumps, float duration, Ease ease) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Jump(*this, end, power, jumps, duration, ease);
}

bool Rigidbody::IsJumping() const {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  return physics && physics->IsJumping(*this);
}

void Rigidbody::StopJump() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->StopJump(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
  // Disabling removes the body but does not release it; ReleaseBody is left to OnDestroy.
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ReleaseBody(*this);
}

void Rigidbody::Fields(FieldVisitor& v) {
  // The visitor works on copies, and the setters take them back, so a value it changed is checked
  // and reaches the world. Unchanged values end at the setters' early returns.
  float m = mass_;
  bool kinematic = isKinematic_;
  bool gravity = useGravity_;
  Field(v, "mass", m);
  Field(v, "isKinematic", kinematic);
  Field(v, "useGravity", gravity);
  SetMass(m);
  SetIsKinematic(kinematic);
  SetUseGravity(gravity);
}

}  // namespace gl
