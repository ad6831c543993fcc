#pragma once
// The group of three weapon gates. It places the stage's chosen weapons on its gates at
// scene start, raises the gates when the hero's power first stands at 10, and its own
// volume slows time so the player can steer into one gate.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"

namespace gl {

class PlayerController;

class SlowGate final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;
  static PlayerController* player;

  std::vector<Ref<GameObject>> gates;   // each carries a GetWeaponSystem
  std::vector<Ref<Transform>> gatePos;  // where each gate rises to

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void SetWeapons();
  void WeaponsSummon();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Weapons();
};

}  // namespace gl
