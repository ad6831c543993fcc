/*
 * Holds the sphere's radius and reports a new shape only when the value differs.
 */
#include "platform/sphere_collider.h"

namespace gl {

void SphereCollider::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  float r = radius_;
  Field(v, "radius", r);
  SetRadius(r);
}

}  // namespace gl
