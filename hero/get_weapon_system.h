#pragma once
// One weapon gate. The hero running into it takes its weapon once: the other gates close,
// time and steering come back to normal, the hero becomes the gate's type with its intro
// and body swap, and the enemies start fading to green.
#include <cstdint>

#include "platform/component.h"
#include "stage/stage.h"

namespace gl {

class PlayerController;

class GetWeaponSystem final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;
  static PlayerController* player;

  int32_t type = 0;      // the hero type this gate gives
  bool checker = false;  // the gate has been taken

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
