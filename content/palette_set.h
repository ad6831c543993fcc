#pragma once
// The stage looks: the live materials every stage object draws with, and the palettes whose
// colours the director copies into them by "stageCode" (one palette per five stages, in
// turn), with their skies.
#include <string>
#include <vector>

#include "content/scene_file.h"
#include "content/world_theme.h"

namespace gl::content {

class PaletteSet {
 public:
  static constexpr int kPalettes = 5;  // one per world (world_theme.h)
  // Names of the live materials objects use.
  static constexpr const char* kBuildings[6] = {"Buil1", "Buil2", "Buil3", "Buil4", "Buil5", "Buil6"};
  static constexpr const char* kEnemyBody = "Enemy Body";
  static constexpr const char* kTiles[3] = {"Tile1", "Tile2", "Tile3"};
  static constexpr const char* kSky = "Sky";
  // The one material all runner enemies share, faded from red to green.
  static constexpr const char* kEnemyColor = "Enemy Color";

  // Adds every material to the scene: the live set (coloured as the world's palette), the
  // palettes, and the world's own kit (ground, trees, rocks, signs), which keeps its colours.
  static void AddMaterials(SceneFile& scene, WorldTheme theme = WorldTheme::SunsetCity);
  // The director's "baseMat" and "matSet" fields and its sky list.
  static Json BaseMat();
  static Json MatSet();
  static Json Skys();
  // Plain materials for props (names and colours), added once per scene.
  static void AddPropMaterials(SceneFile& scene);
  // The fog a world's distance fades into, as the stage's render settings carry it.
  static Json FogOf(WorldTheme theme);
};

}  // namespace gl::content
