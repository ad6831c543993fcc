/*
 * Hands its own object to the director as `items`, at Awake and again at Start.
 */
#include "hero/set_item.h"

#include "director/main_system.h"

namespace gl {

void SetItem::Awake() {
  if (MainSystem* director = MainSystem::inst) director->items = &gameObject();
}

void SetItem::Start() {
  if (MainSystem* director = MainSystem::inst) director->items = &gameObject();
}

}  // namespace gl
