/*
 * Keeps a box collider's size; a changed one, visited values included, goes through SetSize to
 * ShapeChanged().
 */
#include "platform/box_collider.h"

namespace gl {

void BoxCollider::SetSize(Vec3 s) {
  if (size_ == s) return;
  size_ = s;
  ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  Vec3 s = size_;
  Field(v, "size", s);
  SetSize(s);
}

}  // namespace gl
