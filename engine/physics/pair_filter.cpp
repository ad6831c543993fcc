/*
 * Tests the group masks both ways, then refuses pairs whose user fields name the same owner.
 */
#include "engine/physics/pair_filter.h"

namespace gl {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
  if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (o0->getUserPointer() == o1->getUserPointer()) return false;
  // -1 stands for no body, so two colliders without one may still pair, while two of body 3 may
  // not.
  return o0->getUserIndex2() < 0 || o0->getUserIndex2() != o1->getUserIndex2();
}

}  // namespace gl
