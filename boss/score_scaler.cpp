#include "boss/score_scaler.h"

#include "boss/boss_holding_system.h"
#include "platform/box_collider.h"
#include "stage/run_control.h"
#include "stage/stage.h"

namespace gl {

void ScoreScaler::OnTriggerEnter(Collider& other) {
  if (counted_ || !other.CompareTag("Boss")) return;
  // The boss may slide on after the clear screen is up; the tally and the star read the
  // multiplier from then on, so it no longer moves.
  if (const BossHoldingSystem* fight = BossHoldingSystem::inst; fight && fight->fightOver()) return;
  counted_ = true;
  if (BoxCollider* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (RunControl* run = Stage::run()) run->SetPoint(point);
}

void ScoreScaler::Fields(FieldVisitor& v) {
  Field(v, "point", point);
  Field(v, "text", text);
}

}  // namespace gl
