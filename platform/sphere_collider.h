#pragma once
// A sphere volume. Under a non-uniform scale the largest axis of the scale sizes it.
#include "platform/collider.h"

namespace gl {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
  void Fields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace gl
