#pragma once
// A corner or fork of the track: when the hero reaches it the whole track turns by 90
// degrees about the corner, so the next straight piece lies ahead again; a straight-on
// branch only moves the boss arena. The branches not taken vanish. It fires once.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class MainSystem;

class RotateSwitch final : public Component {
 public:
  // Taken at scene start.
  static MainSystem* mainSystem;

  bool rotateSign = false;               // true: +90 degrees; false: -90
  bool center = false;                   // this branch goes straight on
  Ref<GameObject> nextBlock;             // the first block after the corner, at the corner
  bool toucher = false;                  // the switch has fired
  Ref<GameObject> obj;                   // the block holder made when it fired
  Ref<GameObject> rotater;               // template of the block holder
  Ref<Transform> myBoss;                 // where the boss arena goes when this branch is taken
  std::vector<Ref<GameObject>> brothers; // the branches not taken

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
