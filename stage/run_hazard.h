#pragma once
// What the run meets on the track that can end it on contact, as the screens read it without
// the classes that play it: a runner enemy (and whether a contact has decided it), a damage
// trap, a middle boss's encounter. Those components are hazards; the HUD finds them as such.
#include "platform/component.h"

namespace gl {

class RunHazard : public Component {
 public:
  enum class Kind { RunnerEnemy, DamageTrap, MiddleBoss };
  virtual Kind hazardKind() const = 0;
  // Whether a hero or weapon contact has decided it; only a runner enemy ever is.
  virtual bool latched() const { return false; }

 protected:
  RunHazard() = default;
};

}  // namespace gl
