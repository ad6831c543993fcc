/*
 * Bursts a wall when a collider tagged "Player" enters: the blocks go to physics and the first
 * effect shows at once, the second follows 0.1 seconds later, and the object is switched off after
 * 1 second.
 */
#include "enemies/wall_breaker.h"

#include "platform/collider.h"

namespace gl {

void WallBreaker::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  for (const Ref<Rigidbody>& block : blocks)
    if (Rigidbody* body = block.get()) body->SetIsKinematic(false);
  if (GameObject* boom = boomber.get()) boom->SetActive(true);
  // Both strings are names registered in Operations; keep the two places in step.
  Invoke("DelayBoom", 0.1f);
  Invoke("RemoveSelf", 1);
}

void WallBreaker::DelayBoom() {
  if (GameObject* boom = boomber2.get()) boom->SetActive(true);
}

void WallBreaker::RemoveSelf() { gameObject().SetActive(false); }

void WallBreaker::Fields(FieldVisitor& v) {
  Field(v, "boomber", boomber);
  Field(v, "boomber2", boomber2);
  Field(v, "blocks", blocks);
}

void WallBreaker::Operations(OperationVisitor& v) {
  v.Operation("DelayBoom", [this] { DelayBoom(); });
  v.Operation("RemoveSelf", [this] { RemoveSelf(); });
}

}  // namespace gl
