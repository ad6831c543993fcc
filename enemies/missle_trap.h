#pragma once
// A missile launcher beside the track: the hero's body sets it off, a marker follows the
// view and the missile flies 25 units along z; in fever mode the hero smashes it instead.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class MissleTrap final : public Component {
 public:
  Ref<Transform> missle;  // the missile
  Ref<Transform> target;  // the marker shown at launch

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Missle();
};

}  // namespace gl
