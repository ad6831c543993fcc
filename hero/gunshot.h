#pragma once
// A delayed gunshot: the shot shows 2.5 s after the effect starts, and the effect ends half
// a second later.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class Gunshot final : public Component {
 public:
  Ref<GameObject> gunshot;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Shot();
};

}  // namespace gl
