#pragma once
// A collision volume on a scene object. It moves with the nearest Rigidbody on its object or
// above it; without one it is static, but still follows its transform when something moves
// it (a tweened track piece, the hero root). A trigger takes part in no collision response
// and reports the colliders that enter and leave it (OnTriggerEnter / OnTriggerExit), to the
// components of both objects. A disabled collider, or one on an inactive object, takes part
// in nothing. World scale (lossyScale) scales the volume.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  ColliderShape shape() const { return shape_; }
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  // The centre of the volume in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);

  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // The point of the volume nearest to `point`, in world space; `point` itself when inside.
  Vec3 ClosestPoint(Vec3 point) const;
  // The centre of the volume in world space.
  Vec3 worldCenter() const;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  void Fields(FieldVisitor& v) override;

  // Engine side: the collider's slot in the physics world, -1 when it has none.
  int physicsSlot = -1;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  // Tells the physics world that the volume changed size.
  void ShapeChanged();

 private:
  ColliderShape shape_;
  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
};

}  // namespace gl
