/*
 * Moves the crusher along z behind the boss and knocks loose the bricks that enter its trigger.
 * BossHoldingSystem calls Starter when the boss takes off.
 */
#include "boss/boss_bricker.h"

#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"

namespace gl {

BossBricker* BossBricker::inst = nullptr;

namespace {
constexpr float kLead = 2.5f;        // the crusher keeps just behind the boss
constexpr float kStep = 0.1f;
constexpr float kBrickForce = 250;
constexpr float kBrickRadius = 20;
}  // namespace

void BossBricker::Start() { inst = this; }

void BossBricker::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void BossBricker::Starter() { StartRoutine("Mover", Mover()); }

Routine BossBricker::Mover() {
  for (;;) {
    // The boss flies towards smaller z, so adding the lead puts the crusher behind it: a boss at z
    // = 40 draws it to 42.5.
    if (const Transform* target = t.get()) Tweens::MoveZ(transform(), target->position().z + kLead, kStep);
    co_await Wait(kStep);
  }
}

void BossBricker::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Brick")) return;
  Rigidbody* brick = other.attachedRigidbody();
  if (!brick) return;
  // The brick must be made dynamic before the push, because a kinematic body does not respond to
  // forces.
  brick->SetIsKinematic(false);
  brick->AddExplosionForce(kBrickForce, transform().position(), kBrickRadius, 0);
}

void BossBricker::Fields(FieldVisitor& v) { Field(v, "t", t); }

void BossBricker::Operations(OperationVisitor& v) {
  v.Operation("Starter", [this] { Starter(); });
  v.RoutineOp("Mover", [this] { return Mover(); });
}

}  // namespace gl
