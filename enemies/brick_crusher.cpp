/*
 * Clears the kinematic flag on the body behind a touched "Brick" collider, which hands the brick
 * over to the physics simulation.
 */
#include "enemies/brick_crusher.h"

#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace gl {

void BrickCrusher::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Brick")) return;
  if (Rigidbody* brick = other.attachedRigidbody()) brick->SetIsKinematic(false);
}

}  // namespace gl
