#pragma once
// A power-up item on the track. The hero's body collects it for twice its worth while the
// hero is below power 10 or armed; otherwise it only bursts. Whatever takes it, it goes
// back to its pool, which brings the next item of the layout.
#include <cstdint>

#include "platform/component.h"
#include "stage/stage.h"

namespace gl {

class PlayerController;

class PowerItem final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;
  static PlayerController* player;

  int32_t power = 1;  // the item's worth

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void Fields(FieldVisitor& v) override;

 private:
  void Burst();
};

}  // namespace gl
