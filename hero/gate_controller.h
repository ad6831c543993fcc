#pragma once
// A gate with figures: on its authored event the figures jump aside after a slam, with a
// thunder storm when the hero is at full power, and the gate goes away.
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"

namespace gl {

class PlayerController;

class GateController final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;
  static PlayerController* player;

  std::string animator;                // the controller given to the figures
  std::vector<Ref<Animator>> guys;     // the figures' animators
  std::vector<Ref<Transform>> guysT;   // the figures
  std::vector<Ref<Transform>> guysPos; // where each figure jumps to
  Ref<Transform> point;                // where the slam lands
  Ref<GameObject> thunder;             // the thunder storm copy, if any

  void Start() override;

  void ChangeAnim();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Anim();
};

}  // namespace gl
