#pragma once
// A stage title ("Stage 56", "Stage 56 clear") with the player's own stage count, the stored
// "Stage", rather than the scene's number: past stage 55 the scenes repeat, the count goes on.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class StageTitle final : public Component {
 public:
  Ref<Text> text;
  std::string prefix = "Stage ";
  std::string suffix;

  // The number shown: the stored count when there is one, else the scene's own number.
  static int Number(int stored, int sceneStage);

  void OnEnable() override;
  void Start() override;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
