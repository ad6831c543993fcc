/*
 * Runs the Sign routine at start: it scales the picture to 1.2 over one second, then deactivates
 * the whole object, picture or not.
 */
#include "enemies/block_red_sign.h"

#include "platform/tween.h"

namespace gl {

void BlockRedSign::Start() { StartRoutine("Sign"); }

Routine BlockRedSign::Sign() {
  if (Transform* picture = image.get()) Tweens::Scale(*picture, Vec3{1.2f, 1.2f, 1.2f}, 1);
  co_await Wait(1);
  gameObject().SetActive(false);
}

void BlockRedSign::Fields(FieldVisitor& v) { Field(v, "image", image); }

void BlockRedSign::Operations(OperationVisitor& v) { v.RoutineOp("Sign", [this] { return Sign(); }); }

}  // namespace gl
