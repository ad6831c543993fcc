#pragma once
// A HUD gauge that animates once, when its object first runs: the two-step gauge (`Slacer`)
// fills its child 0 and then its child 1, each turning to `finCol` when full; the one-shot
// gauge (`Smasher`) fills its own image and then hides its object.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

class FillManager final : public Component {
 public:
  bool type = false;               // true: two-step gauge, false: one-shot gauge
  float time = 1;                  // seconds of each fill
  Color finCol{1, 1, 1, 1};        // colour of a full image of the two-step gauge

  void Start() override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Slacer();
  Routine Smasher();
};

}  // namespace gl
