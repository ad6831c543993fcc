/*
 * Switches on its bolts in list order from one routine; an empty entry still takes its 0.04 s, so
 * later bolts keep their timing.
 */
#include "hero/thunder_hit.h"

namespace gl {

void ThunderHit::Start() { StartRoutine("Chain"); }

Routine ThunderHit::Chain() {
  for (std::size_t i = 0; i < thunders.size(); ++i) {
    if (GameObject* bolt = thunders[i].get()) bolt->SetActive(true);
    co_await Wait(0.04);
  }
}

void ThunderHit::Fields(FieldVisitor& v) { Field(v, "thunders", thunders); }

void ThunderHit::Operations(OperationVisitor& v) { v.RoutineOp("Chain", [this] { return Chain(); }); }

}  // namespace gl
