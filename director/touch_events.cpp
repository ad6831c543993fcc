/*
 * Answers a trigger entry by the chosen tag, switching the listed objects on before the calls run,
 * so that those calls find them active.
 */
#include "director/touch_events.h"

#include "platform/collider.h"

namespace gl {

void TouchEvents::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tag) || (fired_ && !repeat)) return;
  fired_ = true;
  for (const Ref<GameObject>& o : show)
    if (GameObject* object = o.get()) object->SetActive(true);
  CallEach(events);
}

void TouchEvents::Fields(FieldVisitor& v) {
  Field(v, "tag", tag);
  Field(v, "repeat", repeat);
  Field(v, "show", show);
  Field(v, "events", events);
}

}  // namespace gl
