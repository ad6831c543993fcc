/*
 * Takes the collider's local centre through its transform and pairs it with the transform's world
 * rotation.
 */
#include "engine/physics/collider_placement.h"

#include "platform/transform.h"

namespace gl {

ColliderPlacement ColliderPlacement::Of(const Collider& collider) {
  const Transform& t = collider.transform();
  return {t.TransformPoint(collider.center()), t.rotation()};
}

}  // namespace gl
