/*
 * Scales three body parts over 2 s when PlayerStatus calls SizeUp through inst. The last body to
 * run Start holds inst, and empty parts are skipped.
 */
#include "hero/musle_body_controller.h"

#include "platform/tween.h"

namespace gl {

MusleBodyController* MusleBodyController::inst = nullptr;

void MusleBodyController::Start() { inst = this; }

void MusleBodyController::OnDestroy() {
  // Another body may have taken inst since, so only the current holder clears it.
  if (inst == this) inst = nullptr;
}

void MusleBodyController::SizeUp() {
  if (Transform* t = spine.get()) Tweens::Scale(*t, 1.25f, 2);
  if (Transform* t = spine1.get()) Tweens::Scale(*t, 1.15f, 2);
  if (Transform* t = head.get()) Tweens::Scale(*t, 0.7f, 2);
}

void MusleBodyController::Fields(FieldVisitor& v) {
  Field(v, "spine", spine);
  Field(v, "spine1", spine1);
  Field(v, "head", head);
}

void MusleBodyController::Operations(OperationVisitor& v) { v.Operation("SizeUp", [this] { SizeUp(); }); }

}  // namespace gl
