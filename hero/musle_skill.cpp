/*
 * Swaps the charger for the effect 1.8 s after Start; each reference is checked separately, so one
 * being empty does not stop the other.
 */
#include "hero/musle_skill.h"

namespace gl {

void MusleSkill::Start() { StartRoutine("Skill"); }

Routine MusleSkill::Skill() {
  co_await Wait(1.8);
  if (GameObject* c = charger.get()) c->SetActive(false);
  if (GameObject* e = effect.get()) e->SetActive(true);
}

void MusleSkill::Fields(FieldVisitor& v) {
  Field(v, "charger", charger);
  Field(v, "effect", effect);
}

void MusleSkill::Operations(OperationVisitor& v) { v.RoutineOp("Skill", [this] { return Skill(); }); }

}  // namespace gl
