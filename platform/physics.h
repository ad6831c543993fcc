#pragma once
// Physics as the game calls it: rigid bodies, box, sphere and capsule colliders, character
// joints, gravity and ray casts. Fixed steps of Time's fixed step run before the frame's
// updates; trigger enters and exits are delivered after each step.
#include <limits>
#include <optional>

#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/capsule_collider.h"
#include "platform/character_joint.h"
#include "platform/collider.h"
#include "platform/math.h"
#include "platform/rigidbody.h"
#include "platform/sphere_collider.h"

namespace gl {

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  // The first collider along the ray within `maxDistance`, as the last physics step left the
  // colliders. Triggers count unless `includeTriggers` is false; a ray that starts inside a
  // volume does not hit that volume.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           bool includeTriggers = true);
};

}  // namespace gl
