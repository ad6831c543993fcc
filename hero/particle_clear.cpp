/*
 * Start schedules AutoClear by name one second ahead, and AutoClear switches the object off.
 */
#include "hero/particle_clear.h"

#include "platform/game_object.h"

namespace gl {

void ParticleClear::Start() { Invoke("AutoClear", 1); }

void ParticleClear::AutoClear() { gameObject().SetActive(false); }

void ParticleClear::Operations(OperationVisitor& v) { v.Operation("AutoClear", [this] { AutoClear(); }); }

}  // namespace gl
