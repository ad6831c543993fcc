#pragma once
// A capsule volume: a cylinder with hemispherical ends along one local axis (`direction`:
// 0 = x, 1 = y, 2 = z). `height` is the full length, ends included; it is never shorter
// than the diameter.
#include "platform/collider.h"

namespace gl {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  void Fields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int32_t direction_ = 1;
};

}  // namespace gl
