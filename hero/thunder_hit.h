#pragma once
// Chained lightning: its bolts strike one after another, 0.04 s apart.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class ThunderHit final : public Component {
 public:
  std::vector<Ref<GameObject>> thunders;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Chain();
};

}  // namespace gl
