#pragma once
// The hero on the track: its type, power and level, its equipment lists and the flags the
// rest of the game reads. After every change of power the changer calls PlayerStatus, which
// works out the level, grows the hero, fills the gauge, plays the type's level-2 change,
// starts fever at level 3, raises the weapon gates when power first stands at exactly 10,
// and ends the run when an armed hero's power falls to 0.
#include <cstdint>
#include <vector>

#include "hero/chara_type.h"
#include "hero/level_item.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"

namespace gl {

class Image;
class Rigidbody;
class StartManager;

class PlayerController final : public Component {
 public:
  int32_t type = 0;                       // hero type, 0 to 4
  bool meelee = false;                    // close combat
  std::vector<CharaType> charas;          // one body per hero type, in type order
  // The first hero registered wins.
  static PlayerController* inst;
  // Taken at scene start.
  static StageLink mainSystem;
  static StartManager* startManager;
  std::vector<LevelItem> upgradeItems;    // 0 starting weapon, 1 from level 2, 2 from level 3
  Ref<GameObject> feverAttack;            // fever attack of a close-combat hero
  Ref<GameObject> feverRangeAttack;       // and of a ranged one
  Ref<Image> level_1;                     // the power gauge
  Ref<Image> level_2;
  bool itemChecker = false;               // set by the boss fight and the power burst
  bool feverSwitch = false;               // fever started; the gauge stops following power
  bool feverCheck = false;                // the hero is in fever
  Ref<GameObject> hammer;                 // the type-0 hammer, hidden at level 3
  Ref<GameObject> head;                   // the level-2 head piece of the current type
  Ref<Transform> headT;                   // where the head piece flies to
  Ref<GameObject> cloak;                  // the cape of the current type
  int32_t level = 0;                      // 0 to 3, from power
  float power = 0;
  Ref<Rigidbody> spine;                   // knocked down by an enemy
  Ref<GameObject> feverEffect;            // fever aura template of the current type
  Ref<GameObject> feverEffectObj;         // its live copy
  Ref<GameObject> gathering;              // used by the type-3 finisher
  bool weaponChecker = false;             // armed and has since reached power 10
  bool getWeapon = false;                 // has passed a weapon gate
  Ref<GameObject> boom;                   // flashed when the weapon gates rise

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayerStatus();
  void Head();
  void HeadClose();

  // Piece `index` of the equipment of `levelIndex`, or null when there is none.
  GameObject* upgradeItem(int levelIndex, int index) const;
  // The skeleton root of a hero type's body, or null.
  GameObject* charaBone(int heroType) const;
  bool headChecked() const { return headChecker; }
  bool tenChecked() const { return tenCheck; }
  bool cameraSwitched() const { return cameraSwitch; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Cloak();
  Routine LoverHensin();
  void SetLevelItems(int levelIndex, bool on) const;

  bool cameraSwitch = false;  // the level-3 speed and camera change has happened
  bool headChecker = false;   // the level-2 change has been played
  bool tenCheck = false;      // the power-10 event has fired
};

}  // namespace gl
