#pragma once
// A row of saws that come out one after another a moment after the stage starts; its
// children are the saws.
#include "platform/component.h"

namespace gl {

class SawSponner final : public Component {
 public:
  void Start() override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Spawn();
};

}  // namespace gl
