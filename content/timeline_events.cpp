/*
 * Plays a list of authored operations in order from a single coroutine, started by Start or by
 * name through the Play operation.
 */
#include "content/timeline_events.h"

namespace gl {

void TimelineEvents::Start() { StartRoutine("Play", Play()); }

Routine TimelineEvents::Play() {
  float at = 0;
  for (const Event& e : events) {
    // Delays count from the start of the routine, not from the event before. Delays 0.5, 0.5 and 2
    // wait 0.5, fire two events together, then wait 1.5. An event listed after a later one fires
    // at once, as time can't go back.
    if (e.delay > at) {
      co_await Wait(e.delay - at);
      at = e.delay;
    }
    // A target that no longer exists is skipped, and the events after it keep their times.
    if (Component* target = e.target.get()) target->CallOperation(e.operation);
  }
}

void TimelineEvents::Fields(FieldVisitor& v) { Field(v, "events", events); }

void TimelineEvents::Operations(OperationVisitor& v) { v.RoutineOp("Play", [this] { return Play(); }); }

}  // namespace gl
