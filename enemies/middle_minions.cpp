/*
 * Carries a minion through its knock-back, its return to the pool and its reset for another use.
 * The encounter sets ex, then calls SlamEx to free and push the ragdoll, and later boom to show
 * the hit and give the object back. ResetEnemy undoes the ragdoll by freezing the bones and
 * restoring their stored pose.
 */
#include "enemies/middle_minions.h"

#include <cstddef>

#include "platform/box_collider.h"
#include "pools/pool_manager.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {

StageLink MiddleMinions::mainSystem;

namespace {

// Pooled minions start long after the scene, so the cached director is refreshed from the
// live one, which clears itself with its scene.
const StageLink& Director() {
  MiddleMinions::mainSystem = Stage::Link();
  return MiddleMinions::mainSystem;
}

}  // namespace

void MiddleMinions::Start() { mainSystem = Stage::Link(); }

// Bones are released before the push, since a kinematic body does not respond to forces. Without a
// centre or a regRig they are still released, but nothing is pushed.
void MiddleMinions::SlamEx() {
  for (const Ref<Rigidbody>& bone : regdollRig) {
    Rigidbody* body = bone.get();
    if (!body) continue;
    body->Sleep();
    body->SetIsKinematic(false);
  }
  const Transform* centre = ex.get();
  if (Rigidbody* body = regRig.get(); body && centre) body->AddExplosionForce(force, centre->position(), radius, upward);
}

void MiddleMinions::boom() {
  StageEffects::Vibrate();
  if (StageEffects* effects = Director().effects())
    if (Rigidbody* body = regRig.get()) effects->MidderPhysicFX(*body);
  // Comes last, so the effect above is handed the body before the pool takes the object back.
  PoolManager::ReturnMidders(gameObject());
}

void MiddleMinions::ResetEnemy() {
  if (Rigidbody* root = gameObject().GetComponent<Rigidbody>()) root->SetIsKinematic(true);
  const StageContext* director = Director().context();
  BoxCollider* box = gameObject().GetComponent<BoxCollider>();
  for (std::size_t i = 0; i < regdollRig.size(); ++i) {
    if (box) box->SetEnabled(true);
    Rigidbody* bone = regdollRig[i].get();
    if (!bone) continue;
    // Only the spin is stopped; the bones' linear velocity is left as it is.
    bone->SetAngularVelocity({0, 0, 0});
    bone->SetIsKinematic(true);
    // Without a director the bone is frozen in whatever pose it has.
    if (!director) continue;
    // Bone i takes entry i of each list, and each list is bounds-checked by itself: with 11 bones
    // and 10 stored positions, bone 10 keeps its position but can still get a rotation.
    if (i < director->enemyBonePos.size()) bone->transform().SetLocalPosition(director->enemyBonePos[i]);
    if (i < director->enemyBoneRot.size()) bone->transform().SetLocalRotation(director->enemyBoneRot[i]);
  }
}

void MiddleMinions::Fields(FieldVisitor& v) {
  Field(v, "ex", ex);
  Field(v, "regRig", regRig);
  Field(v, "force", force);
  Field(v, "radius", radius);
  Field(v, "upward", upward);
  Field(v, "regdollRig", regdollRig);
}

void MiddleMinions::Operations(OperationVisitor& v) {
  v.Operation("SlamEx", [this] { SlamEx(); });
  v.Operation("boom", [this] { boom(); });
  v.Operation("ResetEnemy", [this] { ResetEnemy(); });
}

}  // namespace gl
