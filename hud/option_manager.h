#pragma once
// The options panel: the options button slides it between its first place (y = 750) and
// the moved place (y = 500). It also holds the options' haptics switch.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class OptionManager final : public Component {
 public:
  // The last one started wins.
  static OptionManager* inst;

  Ref<GameObject> slider;  // the panel that slides
  bool haptic = false;     // the haptics option; only stored

  void Start() override;
  void OnDestroy() override;

  // Bound to the options button.
  void Menu();
  bool moved() const { return status; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  bool status = false;  // false: the panel is in its first place
};

}  // namespace gl
