#pragma once
// A developer's stage jump panel: shows the stage being played and loads the stage whose
// number is typed in.
#include "platform/component.h"
#include "platform/ui.h"

namespace gl {

class StageMover final : public Component {
 public:
  Ref<Text> text;   // the stage number typed by the developer
  Ref<Text> stage;  // shows this scene's stage number

  void Start() override;
  void MoveStage();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
