/*
 * Walks down the first children from the track's top and gives the director the mover, pivot and
 * block it finds, with null for a missing level.
 */
#include "director/field_setup.h"

#include "director/main_system.h"
#include "platform/game_object.h"

namespace gl {

FieldSetup* FieldSetup::inst = nullptr;

void FieldSetup::Awake() { inst = this; }

void FieldSetup::OnDestroy() {
  // A newer instance may already hold inst, and destroying the older one must not clear it.
  if (inst == this) inst = nullptr;
}

void FieldSetup::FieldSet() {
  MainSystem* director = MainSystem::inst;
  if (!director) return;
  Transform* mover = transform().GetChild(0);
  Transform* rotater = mover ? mover->GetChild(0) : nullptr;
  Transform* block = rotater ? rotater->GetChild(0) : nullptr;
  director->fieldMover = mover ? &mover->gameObject() : nullptr;
  director->fieldRotater = rotater;
  director->fieldBlock = block ? &block->gameObject() : nullptr;
}

void FieldSetup::Operations(OperationVisitor& v) { v.Operation("FieldSet", [this] { FieldSet(); }); }

}  // namespace gl
