/*
 * Plays a timed slash effect: the charge gives way to the wave, the booms follow one by one, then
 * the object switches itself off.
 */
#include "hero/berserker_slash.h"

namespace gl {

void BerserkerSlash::Start() { StartRoutine("Slash"); }

Routine BerserkerSlash::Slash() {
  co_await Wait(1.1);
  if (GameObject* c = charge.get()) c->SetActive(false);
  if (GameObject* w = wave.get()) w->SetActive(true);
  co_await Wait(0.7);
  for (std::size_t i = 0; i < slashBoom.size(); ++i) {
    if (GameObject* boom = slashBoom[i].get()) boom->SetActive(true);
    // An empty slot still takes its 0.1 s, so later booms keep their timing.
    co_await Wait(0.1);
  }
  co_await Wait(1);
  gameObject().SetActive(false);
}

void BerserkerSlash::Fields(FieldVisitor& v) {
  Field(v, "slashBoom", slashBoom);
  Field(v, "wave", wave);
  Field(v, "charge", charge);
}

void BerserkerSlash::Operations(OperationVisitor& v) { v.RoutineOp("Slash", [this] { return Slash(); }); }

}  // namespace gl
