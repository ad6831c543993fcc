#pragma once
// A weapon offered at the weapon gates: the model shown there and the hero type it makes.
#include <cstdint>

#include "platform/game_object.h"

namespace gl {

struct Weapon {
  Ref<GameObject> itemPrefab;  // the display model at the gate
  int32_t type = 0;            // the hero type the gate turns the hero into
  float y = 0;                 // height added to the model's position at the gate

  void Fields(FieldVisitor& v) {
    Field(v, "itemPrefab", itemPrefab);
    Field(v, "type", type);
    Field(v, "y", y);
  }
};

}  // namespace gl
