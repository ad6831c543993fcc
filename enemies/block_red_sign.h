#pragma once
// A warning sign ahead of a trap: it grows for a second and vanishes.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class BlockRedSign final : public Component {
 public:
  Ref<Transform> image;  // the sign's picture

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Sign();
};

}  // namespace gl
