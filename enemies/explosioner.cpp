/*
 * Pushes the body behind an entering collider whose tag fits type. The force is centred on this
 * volume, so bodies fly outward from it, once per entry.
 */
#include "enemies/explosioner.h"

#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/transform.h"

namespace gl {

void Explosioner::OnTriggerEnter(Collider& other) {
  const bool pushes = type ? other.CompareTag("Minion") : other.CompareTag("Wall");
  if (!pushes) return;
  // A collider with no body attached is passed over.
  if (Rigidbody* body = other.attachedRigidbody()) body->AddExplosionForce(force, transform().position(), radius, upward);
}

void Explosioner::Fields(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "force", force);
  Field(v, "radius", radius);
  Field(v, "upward", upward);
}

}  // namespace gl
