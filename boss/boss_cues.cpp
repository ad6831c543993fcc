/*
 * Each frame this compares the arena's first ragdoll body and the animator's "Damage" count with
 * what earlier frames left, and fires the hit or fall calls on a change. The kinematic flag splits
 * the fight into standing and flying.
 */
#include "boss/boss_cues.h"

#include "boss/boss_stage_manager.h"
#include "platform/animator.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace gl {

void BossCues::Update() {
  const BossStageManager* arena = BossStageManager::inst;
  if (!arena) return;
  const Rigidbody* body = arena->rigs.empty() ? nullptr : arena->rigs[0].get();
  const Animator* anim = arena->bossAnim.get();
  const uint32_t signals = anim ? anim->TimesSet("Damage") : 0;
  const bool standing = !body || body->isKinematic();
  if (standing) {
    // The finisher's hits land on a boss that stands; once it flies they fall behind it.
    const double now = Time::timeAsDouble();
    // A signal inside the gap leaves signals_ untouched, so it is delayed rather than lost.
    if (signals != signals_ && now - hitAt_ >= kHitGap - 1e-6) {
      signals_ = signals;
      hitAt_ = now;
      CallEach(hit);
    }
    return;
  }
  if (!launched_) {
    launched_ = true;
    CallEach(hit);
  }
  const float rise = body->velocity().y;
  // Falling at 3 and then at 1 is a stop of 2, a landing.
  if (!fallen_ && lastRise_ <= -kFallingSpeed && rise - lastRise_ >= kLandingStop) {
    fallen_ = true;
    CallEach(fall);
  }
  lastRise_ = rise;
}

void BossCues::Fields(FieldVisitor& v) {
  Field(v, "hit", hit);
  Field(v, "fall", fall);
}

}  // namespace gl
