#include "boss/score_scaler.h"

#include "director/main_system.h"
#include "platform/box_collider.h"

namespace gl {

void ScoreScaler::OnTriggerEnter(Collider& other) {
  if (counted_ || !other.CompareTag("Boss")) return;
  counted_ = true;
  if (BoxCollider* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (MainSystem* director = MainSystem::inst) director->SetPoint(point);
}

void ScoreScaler::Fields(FieldVisitor& v) {
  Field(v, "point", point);
  Field(v, "text", text);
}

}  // namespace gl
