#pragma once
// The steering surface as the rest of the game reaches it: the component that carries the
// hero's steering record, and hands the drag on to the holding fight once the hero reaches
// the boss arena. The arena and the parts that change the steering hold it under this type,
// so none of them needs the surface's own class.
#include "hero/steering_record.h"
#include "platform/component.h"

namespace gl {

class SteeringSurface : public Component, public SteeringRecord {
 public:
  // Starts the holding fight the surface was handed at its start; nothing without one.
  virtual void StartHoldingFight() = 0;

  // The running stage's surface: the first one registered, while it lives; null otherwise.
  static SteeringSurface* Current() { return current_; }
  static void Register(SteeringSurface& surface) { current_ = &surface; }
  static void Unregister(const SteeringSurface& surface) {
    if (current_ == &surface) current_ = nullptr;
  }

 protected:
  SteeringSurface() = default;

 private:
  static inline SteeringSurface* current_ = nullptr;
};

}  // namespace gl
