#pragma once
// One hero type's body on the running hero: the model and its skeleton root, switched on
// and off as a pair by the body swap.
#include "platform/game_object.h"

namespace gl {

struct CharaType {
  Ref<GameObject> model;
  Ref<GameObject> bone;

  void Fields(FieldVisitor& v) {
    Field(v, "model", model);
    Field(v, "bone", bone);
  }
};

}  // namespace gl
