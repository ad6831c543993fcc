#pragma once
// The developer's test panel: its buttons show ads and send the analytics reports of the
// current stage, and its status line says what the last press did.
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class AdTestScript final : public Component {
 public:
  Ref<Text> status;  // what the last press did

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

  void OnClickIS();
  void OnClickRV();
  void OnClickBanner();
  void TryStage(int stageNum);
  void ClearStage(int stageNum);

 private:
  void Say(std::string_view what, int stageNum = -1);
};

}  // namespace gl
