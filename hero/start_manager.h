#pragma once
// The two moments of a stage that belong to the start sequence: the start prompt, waiting
// for a press on the start area, and the short intro of the hero type taken at a weapon
// gate, whose prop flies or drops in and lands in the hero's hand.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class PlayerController;

class StartManager final : public Component {
 public:
  // The first one registered wins.
  static StartManager* inst;
  // Taken at scene start.
  static PlayerController* player;

  Ref<GameObject> canvasText;   // the start prompt
  // The current type's intro props, filled in by the hero roster when a gate is taken.
  Ref<GameObject> hammer;       // the prop of the intro
  Ref<GameObject> handHammer;   // the weapon as held in the hand
  Ref<Transform> hammerPos;     // where the Thor intro flies the prop to
  Ref<GameObject> thunder;      // switched on when the prop reaches the hand

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEvent& event) override;

  void WeaponON();
  void HammerOn();
  void ThorStart();
  bool ready() const { return ready_; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  // Every intro begins with a wait, so it works on the props of the new type.
  Routine Thor();
  Routine Lover();
  Routine Berserker();
  Routine Cowboy();
  Routine Musle();
  static void SetWeaponParameter(float value);

  bool ready_ = false;  // the start press is armed
};

}  // namespace gl
