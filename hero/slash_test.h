#pragma once
// An authored event's way to play the hero's slash for two seconds.
#include "platform/component.h"
#include "stage/stage.h"

namespace gl {


class SlashTest final : public Component {
 public:
  // Taken at start.
  static StageLink mainSystem;

  void Start() override;
  void Slash();
  void fin();

  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
