/*
 * Connects a collider component to the physics world. Enabling registers it, disabling takes it
 * out but keeps its slot, and destroying gives the slot back. In between, a setter that changes a
 * value has the world reshape the collider through ShapeChanged().
 */
#include "platform/collider.h"

#include "engine/physics/collider_geometry.h"
#include "engine/physics/collider_placement.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"

namespace gl {

void Collider::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
  if (center_ == c) return;
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // With no slot there is no record to update; AddCollider reads the current values when the
  // collider is registered.
  if (physicsSlot < 0) return;
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ReshapeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) return physics->AttachedBody(*this);
  return gameObject().GetComponentInParent<Rigidbody>();
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
  const ColliderGeometry g = ColliderGeometry::Of(*this, transform().lossyScale());
  const ColliderPlacement place = ColliderPlacement::Of(*this);
  bool inside = false;
  // The point goes into the volume's own frame by turn and shift alone: the scale is already in
  // the geometry's sizes, so distances stay in world units.
  const Vec3 local = g.ClosestLocal(glm::inverse(place.rotation) * (point - place.origin), inside);
  // An inside point is returned as given, free of the rounding of a trip through the local frame.
  return inside ? point : place.origin + place.rotation * local;
}

Vec3 Collider::worldCenter() const { return ColliderPlacement::Of(*this).origin; }

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ReleaseCollider(*this);
}

void Collider::Fields(FieldVisitor& v) {
  bool trigger = isTrigger_;
  Vec3 c = center_;
  Field(v, "isTrigger", trigger);
  Field(v, "center", c);
  SetTrigger(trigger);
  SetCenter(c);
}

}  // namespace gl
