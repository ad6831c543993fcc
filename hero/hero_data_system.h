#pragma once
// The hero roster of a stage: the weapons offered at the gates and one record per hero type.
#include <cstdint>
#include <vector>

#include "hero/heros.h"
#include "hero/weapon.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "pools/hero_effects.h"
#include "stage/stage.h"

namespace gl {

class PlayerController;
class StartManager;

// It is also where the pools find each type's attack effects.
class HeroDataSystem final : public Component, public HeroEffects {
 public:
  // The first live roster wins.
  static HeroDataSystem* inst;

  std::vector<Weapon> weapons;  // at least three
  std::vector<Heros> heros;     // one per hero type, in type order

  // Taken at scene start: the director, the running hero and the start sequence.
  static StageLink mainSystem;
  static PlayerController* player;
  static StartManager* startManager;
  Ref<GameObject> berserker;      // attached to the hero when it becomes a Berserker
  std::vector<int32_t> itemNums;  // the weapons offered at the gates, in the order picked

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Picks the stage's three weapons and fills the effect pools of the second and third.
  void CallWeapons();
  // Turns the hero into `type`; the body follows a second later (HeroChange).
  void HeroDataSetup(int type);
  int buffTypeShown() const { return buffType; }

  // The record of a hero type, or null when the roster has none for it.
  const Heros* Record(int type) const;
  GameObject* EffectTemplate(int type, HeroEffect effect) const override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine HeroChange();

  int32_t buffType = 0;  // the hero type whose body is shown
};

}  // namespace gl
