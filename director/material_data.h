#pragma once
// A stage palette: the six building materials, the enemies' body, three track tiles and the
// sky, in that order. The director's live set is one of these; each palette holds the
// reference materials whose colours are copied into it.
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/material.h"

namespace gl {

struct MaterialData {
  Ref<Material> buil1;
  Ref<Material> buil2;
  Ref<Material> buil3;
  Ref<Material> buil4;
  Ref<Material> buil5;
  Ref<Material> buil6;
  Ref<Material> enemy;
  Ref<Material> tile1;
  Ref<Material> tile2;
  Ref<Material> tile3;
  Ref<Material> skybox;

  void Fields(FieldVisitor& v) {
    Field(v, "buil1", buil1);
    Field(v, "buil2", buil2);
    Field(v, "buil3", buil3);
    Field(v, "buil4", buil4);
    Field(v, "buil5", buil5);
    Field(v, "buil6", buil6);
    Field(v, "enemy", enemy);
    Field(v, "tile1", tile1);
    Field(v, "tile2", tile2);
    Field(v, "tile3", tile3);
    Field(v, "skybox", skybox);
  }
};

}  // namespace gl
