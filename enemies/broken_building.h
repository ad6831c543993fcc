#pragma once
// A building beside the track that topples when the hero's body passes: a damage field
// first, then the fall to one side, a burst where it lands and its broken half.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class BrokenBuilding final : public Component {
 public:
  bool sign = false;          // which way it falls
  Ref<GameObject> effects;    // shown when it lands
  Ref<Transform> building;    // the part that turns
  Ref<Transform> point;       // where the landing burst shows
  Ref<GameObject> left;       // the broken halves, one per side
  Ref<GameObject> right;

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Break();
};

}  // namespace gl
