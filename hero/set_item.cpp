/*
 * Registers this object in the stage context as the items container, in Awake and again in Start.
 */
#include "hero/set_item.h"
#include "stage/stage.h"
#include "stage/stage_context.h"


namespace gl {

void SetItem::Awake() {
  if (const StageLink director = Stage::Link()) director.context()->items = &gameObject();
}

void SetItem::Start() {
  if (const StageLink director = Stage::Link()) director.context()->items = &gameObject();
}

}  // namespace gl
