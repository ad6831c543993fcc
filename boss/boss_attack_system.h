#pragma once
// The timing bar of a boss: a pointer sweeps between two end marks until the player stops
// it; then a thunderstorm strikes the boss and sends it on a slow jump. The zone under the
// pointer is recorded in `type` by the pointer's BossPointer.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"

namespace gl {

class Button;
class PlayerController;

class BossAttackSystem final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;  // the director's stage parts, taken at the start
  static Ref<PlayerController> player;

  Ref<Button> button;        // the bar's control, hidden when the pointer stops
  Ref<GameObject> pointer;   // the moving pointer
  Ref<Transform> leftP;      // end marks; only their x counts
  Ref<Transform> rightP;
  std::string type;          // name of the zone the pointer touched last
  Ref<GameObject> boss;      // jumps when the attack finishes
  float speed = 1;           // seconds of one sweep

  void Start() override;

  void StartPointer();
  void StopPointer();
  void Finish();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine StickMover();
};

}  // namespace gl
