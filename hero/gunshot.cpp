/*
 * Shows the gunshot object 2.5 s after Start and switches its own object off at 3 s.
 */
#include "hero/gunshot.h"

namespace gl {

void Gunshot::Start() { StartRoutine("Shot"); }

Routine Gunshot::Shot() {
  co_await Wait(2.5);
  if (GameObject* shot = gunshot.get()) shot->SetActive(true);
  co_await Wait(0.5);
  gameObject().SetActive(false);
}

void Gunshot::Fields(FieldVisitor& v) { Field(v, "gunshot", gunshot); }

void Gunshot::Operations(OperationVisitor& v) { v.RoutineOp("Shot", [this] { return Shot(); }); }

}  // namespace gl
