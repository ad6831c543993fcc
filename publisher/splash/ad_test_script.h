#pragma once
// The developer's test panel: its buttons show ads and send the analytics reports of the
// current stage.
#include "platform/component.h"

namespace gl {

class AdTestScript final : public Component {
 public:
  void Operations(OperationVisitor& v) override;

  void OnClickIS();
  void OnClickRV();
  void OnClickBanner();
  void TryStage(int stageNum);
  void ClearStage(int stageNum);
};

}  // namespace gl
