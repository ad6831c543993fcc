/*
 * Passes gravity and ray queries on to the current physics world, with a plain answer for when
 * there is none.
 */
#include "platform/physics.h"

#include "engine/physics/physics_world.h"

namespace gl {

Vec3 Physics::gravity() {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  return physics ? physics->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
  // Without a physics world the value is dropped, and gravity() goes on giving its default.
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SetGravity(g);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, bool includeTriggers) {
  const PhysicsWorld* physics = PhysicsWorld::Current();
  if (!physics) return std::nullopt;
  return physics->Raycast(ray, maxDistance, includeTriggers);
}

}  // namespace gl
