/*
 * Keeps a capsule's radius, height and axis, and reports a change of shape only when a value
 * really differs.
 */
#include "platform/capsule_collider.h"

#include <algorithm>

namespace gl {

void CapsuleCollider::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (height_ == h) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamped before comparing: 7 becomes 2, so a capsule already along axis 2 is left alone.
  axis = std::clamp(axis, 0, 2);
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  // Copies, so that visited values pass through the setters' checks.
  float r = radius_;
  float h = height_;
  int32_t d = direction_;
  Field(v, "radius", r);
  Field(v, "height", h);
  Field(v, "direction", d);
  SetRadius(r);
  SetHeight(h);
  SetDirection(d);
}

}  // namespace gl
