#pragma once
// Marks the top of the track: its child 0 receives the turning pivots, whose first child is
// the first pivot, whose first child is the track itself.
#include "platform/component.h"

namespace gl {

class FieldSetup final : public Component {
 public:
  // The last one created wins.
  static FieldSetup* inst;

  void Awake() override;
  void OnDestroy() override;
  // Hands the track's three levels to the director; called at the director's scene start.
  void FieldSet();

  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
