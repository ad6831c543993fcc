#pragma once
// The Lover's big heart: it rises and swells, then falls onto the director's aim point, and
// the effect ends.
#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"

namespace gl {


class HeartBigBangManager final : public Component {
 public:
  StageLink mainSystem;  // the director's stage parts, taken at start
  Ref<GameObject> heart;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine BigBang();
};

}  // namespace gl
