#pragma once
// A box volume: `size` is its full edge lengths in the object's local space.
#include "platform/collider.h"

namespace gl {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace gl
