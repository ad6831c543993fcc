#pragma once
// The entrance of a path switch: a side path walks the hero along its way points onto the
// new path while the run stands, then hides the other two paths; the centre path only hides
// the side ones. Every entry of the hero starts a switch.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class PlayerController;

class LineManager final : public Component {
 public:
  // Taken at scene start.
  static PlayerController* player;

  bool left = false;                     // the path this trigger leads to; neither: the centre
  bool right = false;
  Ref<Transform> nextBlock;              // the start of the new path
  std::vector<Ref<Transform>> wayPoints; // the hero walks through the first two
  Ref<Transform> myBoss;                 // where the boss arena goes for this path
  Ref<Transform> myMidder;               // where the middle-boss arena goes (4 nearer on z)

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine StageChanger();
};

}  // namespace gl
