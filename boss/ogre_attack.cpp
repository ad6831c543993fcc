/*
 * A "Body" contact sets the attack flag and starts Stomp, which lays the damage field at once and
 * brings the hands down after a delay matched to the chosen attack. The field thus comes before
 * the blow.
 */
#include "boss/ogre_attack.h"

#include "platform/animator.h"
#include "platform/collider.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

namespace {
// The hands come down this long after the attack starts.
constexpr float kDoubleHandsDelay = 1;
constexpr float kOneHandDelay = 1.2f;

// The hand is read when the blow lands, after the wait, so the effect appears where the animation
// has brought it. An unset hand gives no effect.
void StompAt(const Ref<Transform>& hand) {
  StageEffects* effects = Stage::effects();
  if (Transform* t = hand.get(); effects && t) effects->StompFX(*t);
}
}  // namespace

void OgreAttack::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body")) return;
  if (Animator* anim = gameObject().GetComponent<Animator>()) anim->SetBool("Attack", true);
  StartRoutine("Stomp", Stomp());
}

Routine OgreAttack::Stomp() {
  Transform* child = transform().GetChild(0);
  // Without a child 0 the field falls back to the giant itself, even when newOgre is set.
  Transform& place = newOgre && child ? *child : transform();
  Animator* anim = gameObject().GetComponent<Animator>();
  StageEffects* effects = Stage::effects();
  if (doubleHands) {
    if (anim) anim->SetBool("Attack", true);
    if (effects) effects->DamageFieldLowFX(place, sign);
    co_await Wait(kDoubleHandsDelay);
    StompAt(leftHand);
    StompAt(rightHand);
  } else {
    if (anim) anim->SetBool("Slash", true);
    if (effects) effects->DamageFieldLowFX(place, sign);
    co_await Wait(kOneHandDelay);
    StompAt(leftHand);
  }
}

void OgreAttack::Fields(FieldVisitor& v) {
  Field(v, "sign", sign);
  Field(v, "newOgre", newOgre);
  Field(v, "doubleHands", doubleHands);
  Field(v, "leftHand", leftHand);
  Field(v, "rightHand", rightHand);
}

void OgreAttack::Operations(OperationVisitor& v) { v.RoutineOp("Stomp", [this] { return Stomp(); }); }

}  // namespace gl
