#pragma once
// A jump pad: the hero running into it hops once.
#include "platform/component.h"
#include "stage/stage.h"

namespace gl {


class JumpController final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void FinJump();

  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
