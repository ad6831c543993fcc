#pragma once
// The Berserker's slash skill: a charge, then the wave, then the slash bursts one after
// another, and the effect switches itself off.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class BerserkerSlash final : public Component {
 public:
  std::vector<Ref<GameObject>> slashBoom;  // switched on one after another
  Ref<GameObject> wave;
  Ref<GameObject> charge;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Slash();
};

}  // namespace gl
