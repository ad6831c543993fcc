#pragma once
// The fever section of the track: the first time it is shown, its pieces appear one after
// another in front of the hero.
#include "platform/component.h"

namespace gl {

class FeverManager final : public Component {
 public:
  void Start() override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Spawn();
};

}  // namespace gl
