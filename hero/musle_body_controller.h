#pragma once
// On the Musle body: swells the torso and shrinks the head at level 2.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class MusleBodyController final : public Component {
 public:
  // Set at scene start.
  static MusleBodyController* inst;

  Ref<Transform> spine;
  Ref<Transform> spine1;
  Ref<Transform> head;

  void Start() override;
  void OnDestroy() override;

  void SizeUp();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
