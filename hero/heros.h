#pragma once
// One hero type: its animation set, its equipment per level, its effect templates and the
// props of its intro. Records are indexed by hero type.
#include <string>
#include <vector>

#include "hero/hero_type.h"
#include "hero/level_item.h"
#include "platform/game_object.h"

namespace gl {

struct Heros {
  std::string animator;              // the type's animation controller
  std::string avatar;                // its skeleton mapping
  bool meelee = false;               // a close-combat type
  std::vector<LevelItem> levelItems; // equipment: 0 at start, 1 from level 2, 2 from level 3
  Ref<GameObject> slamEffect;
  Ref<GameObject> physicEffect;      // plain hit effect
  Ref<GameObject> thunderHit;        // heavy hit effect
  Ref<GameObject> thunderPEffect;
  Ref<GameObject> cloak;
  Ref<GameObject> hammer;            // the prop flown in by the intro
  Ref<GameObject> handHammer;        // the weapon held after the intro
  Ref<Transform> hammerPos;          // where the intro flies the prop to
  Ref<GameObject> thunder;           // switched on when the prop reaches the hand
  Ref<GameObject> headObj;           // the level-2 head piece
  Ref<GameObject> head;              // where the head piece flies to
  Ref<GameObject> rangeEffect;       // ranged shot
  Ref<GameObject> rangeEffect2;      // spread shot
  Ref<GameObject> feverEffect;
  Ref<GameObject> splashEffect;
  Ref<GameObject> midderEffect;

  void Fields(FieldVisitor& v) {
    Field(v, "animator", animator);
    Field(v, "avatar", avatar);
    Field(v, "meelee", meelee);
    Field(v, "levelItems", levelItems);
    Field(v, "slamEffect", slamEffect);
    Field(v, "physicEffect", physicEffect);
    Field(v, "thunderHit", thunderHit);
    Field(v, "thunderPEffect", thunderPEffect);
    Field(v, "cloak", cloak);
    Field(v, "hammer", hammer);
    Field(v, "handHammer", handHammer);
    Field(v, "hammerPos", hammerPos);
    Field(v, "thunder", thunder);
    Field(v, "headObj", headObj);
    Field(v, "head", head);
    Field(v, "rangeEffect", rangeEffect);
    Field(v, "rangeEffect2", rangeEffect2);
    Field(v, "feverEffect", feverEffect);
    Field(v, "splashEffect", splashEffect);
    Field(v, "midderEffect", midderEffect);
  }
};

}  // namespace gl
