#include "boss/boss_pointer.h"

#include "boss/boss_attack_system.h"
#include "platform/collider.h"

namespace gl {

void BossPointer::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Target")) return;
  BossAttackSystem* bar = bossAttackSystem.get();
  const Transform* zone = other.transform().parent();
  // A zone is named by the object that holds its volume.
  if (bar && zone) bar->type = zone->gameObject().name();
}

void BossPointer::Fields(FieldVisitor& v) { Field(v, "bossAttackSystem", bossAttackSystem); }

}  // namespace gl
