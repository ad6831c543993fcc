#pragma once
// Pieces of the hero's equipment that are switched on and off together.
#include <vector>

#include "platform/game_object.h"

namespace gl {

struct LevelItem {
  std::vector<Ref<GameObject>> items;

  void Fields(FieldVisitor& v) { Field(v, "items", items); }
};

}  // namespace gl
