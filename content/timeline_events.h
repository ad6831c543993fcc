#pragma once
// Authored events on a timeline: when its object first becomes active, calls each listed
// operation of a component after its delay, as an animation's events would (the clear
// screen starts its tally this way, the timing bar its pointer).
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class TimelineEvents final : public Component {
 public:
  struct Event {
    float delay = 0;
    Ref<Component> target;
    std::string operation;
    void Fields(FieldVisitor& v) {
      Field(v, "delay", delay);
      Field(v, "target", target);
      Field(v, "operation", operation);
    }
  };
  std::vector<Event> events;  // in the order they fire

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Play();
};

}  // namespace gl
