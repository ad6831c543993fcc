/*
 * Builds the stage's colours as named scene materials and returns Json that refers to them by
 * name. One table of looks feeds both sides: AddLook writes a look's materials under a name
 * prefix, and Record lists those same names for the same prefix. An empty prefix marks the current
 * theme's own look, while the look's name plus a space marks its entry in the full set. No state
 * is kept between calls, so the two sides agree only because they build names from the same
 * constants and prefixes.
 */
#include "content/palette_set.h"

#include <array>

namespace gl::content {

namespace {

// Channels run from 0 to 1, not 0 to 255.
struct Rgb {
  double r, g, b;
};

// One look: six buildings, the enemy body, three tiles, the sky's colour overhead, its colour
// at the horizon and the fog the distance fades into. The order is the worlds' order
// (world_theme.h): palette k dresses the stages of theme k.
struct Look {
  // Also the start of this look's material names, so it must be set and must differ from the other
  // looks' names.
  const char* name;
  // Paired by position with PaletteSet::kBuildings, as tiles are with kTiles; reordering one side
  // alone recolours the wrong material.
  std::array<Rgb, 6> buildings;
  Rgb enemy;
  std::array<Rgb, 3> tiles;
  Rgb sky;
  Rgb horizon;
  Rgb fog;
};

// A row's position is its palette number and also the index that ThemeIndex picks. If kPalettes
// grows without a new row here, the code still compiles, but the added entry has a null name, and
// PalettePrefix would build a string from it.
constexpr std::array<Look, PaletteSet::kPalettes> kLooks = {{
    {"Dusk",
     {{{0.93, 0.55, 0.42}, {0.98, 0.75, 0.45}, {0.80, 0.42, 0.48}, {0.62, 0.40, 0.55}, {0.99, 0.86, 0.62}, {0.70, 0.52, 0.40}}},
     {0.35, 0.30, 0.55},
     {{{0.96, 0.90, 0.82}, {0.86, 0.78, 0.70}, {0.76, 0.66, 0.60}}},
     {0.42, 0.36, 0.68},
     {1.00, 0.68, 0.46},
     {0.95, 0.70, 0.60}},
    {"Meadow",
     {{{0.55, 0.80, 0.55}, {0.90, 0.92, 0.70}, {0.45, 0.68, 0.85}, {0.98, 0.80, 0.55}, {0.70, 0.88, 0.80}, {0.60, 0.62, 0.80}}},
     {0.40, 0.35, 0.30},
     {{{0.88, 0.95, 0.88}, {0.75, 0.88, 0.76}, {0.62, 0.78, 0.66}}},
     {0.30, 0.60, 0.95},
     {0.80, 0.93, 1.00},
     {0.78, 0.90, 0.98}},
    {"Canyon",
     {{{0.85, 0.50, 0.30}, {0.92, 0.68, 0.42}, {0.72, 0.38, 0.25}, {0.95, 0.80, 0.55}, {0.62, 0.32, 0.22}, {0.80, 0.60, 0.40}}},
     {0.30, 0.38, 0.42},
     {{{0.96, 0.84, 0.62}, {0.90, 0.74, 0.52}, {0.80, 0.62, 0.42}}},
     {0.36, 0.62, 0.90},
     {1.00, 0.86, 0.62},
     {0.98, 0.82, 0.62}},
    {"Snow",
     {{{0.85, 0.90, 0.96}, {0.70, 0.80, 0.92}, {0.92, 0.92, 0.95}, {0.60, 0.70, 0.85}, {0.95, 0.85, 0.80}, {0.78, 0.84, 0.90}}},
     {0.25, 0.40, 0.60},
     {{{0.97, 0.98, 1.00}, {0.90, 0.93, 0.97}, {0.82, 0.87, 0.93}}},
     {0.52, 0.66, 0.86},
     {0.93, 0.95, 0.99},
     {0.90, 0.94, 0.98}},
    {"Neon",
     {{{0.30, 0.20, 0.55}, {0.15, 0.45, 0.65}, {0.65, 0.20, 0.60}, {0.20, 0.25, 0.40}, {0.45, 0.15, 0.45}, {0.10, 0.55, 0.55}}},
     {0.95, 0.85, 0.30},
     {{{0.46, 0.46, 0.58}, {0.36, 0.37, 0.50}, {0.52, 0.40, 0.62}}},
     {0.04, 0.03, 0.14},
     {0.36, 0.14, 0.46},
     {0.25, 0.12, 0.40}},
}};

Json Color(const Rgb& c) { return Rgba(c.r, c.g, c.b, 1); }

// Makes 6 + 1 + 3 + 1 = 11 materials for one look. All carry the look's fog colour themselves, so
// buildings, enemy, tiles and sky fade towards the same shade.
void AddLook(SceneFile& scene, const std::string& prefix, const Look& look) {
  for (int i = 0; i < 6; ++i)
    scene.Material(prefix + PaletteSet::kBuildings[i],
                   {{"_MainColor", Color(look.buildings[static_cast<std::size_t>(i)])}, {"_FogColor", Color(look.fog)}});
  scene.Material(prefix + PaletteSet::kEnemyBody, {{"_MainColor", Color(look.enemy)}, {"_FogColor", Color(look.fog)}});
  for (int i = 0; i < 3; ++i)
    scene.Material(prefix + PaletteSet::kTiles[i],
                   {{"_MainColor", Color(look.tiles[static_cast<std::size_t>(i)])}, {"_FogColor", Color(look.fog)}});
  // The sky alone takes a third colour, for the horizon.
  scene.Material(prefix + PaletteSet::kSky,
                 {{"_MainColor", Color(look.sky)}, {"_HorizonColor", Color(look.horizon)}, {"_FogColor", Color(look.fog)}});
}

// The trailing space is part of the name: k = 0 gives "Dusk ", which goes straight before the
// material's own name. k is not range-checked.
std::string PalettePrefix(int k) { return std::string(kLooks[static_cast<std::size_t>(k)].name) + " "; }

// Holds names, not colours, and each must match one that AddLook made with the same prefix. Keys
// count from one while the arrays count from zero: "buil1" is kBuildings[0] and "tile3" is
// kTiles[2].
Json Record(const std::string& prefix) {
  Json r = Json::object();
  for (int i = 0; i < 6; ++i) r["buil" + std::to_string(i + 1)] = prefix + PaletteSet::kBuildings[i];
  r["enemy"] = prefix + PaletteSet::kEnemyBody;
  for (int i = 0; i < 3; ++i) r["tile" + std::to_string(i + 1)] = prefix + PaletteSet::kTiles[i];
  r["skybox"] = prefix + PaletteSet::kSky;
  return r;
}

}  // namespace

// The kit each world dresses its stages with, by name: its ground and the materials of its
// buildings' roofs, trees, rocks and signs. Signs and beacons glow.
void AddKit(SceneFile& scene, WorldTheme theme) {
  // Only these six colours change with the theme. The rows below fill them in this order, one row
  // per theme in ThemeIndex order.
  struct Kit {
    Rgb ground, roof, leaves, leavesLight, rock, rockDark;
  };
  constexpr std::array<Kit, kWorldThemes> kits = {{
      {{0.62, 0.50, 0.52}, {0.42, 0.30, 0.38}, {0.45, 0.62, 0.35}, {0.62, 0.75, 0.40}, {0.62, 0.52, 0.50}, {0.45, 0.36, 0.38}},
      {{0.46, 0.72, 0.36}, {0.55, 0.35, 0.30}, {0.30, 0.62, 0.28}, {0.52, 0.80, 0.34}, {0.60, 0.60, 0.58}, {0.45, 0.45, 0.44}},
      {{0.90, 0.72, 0.48}, {0.60, 0.38, 0.25}, {0.38, 0.60, 0.30}, {0.55, 0.72, 0.36}, {0.80, 0.45, 0.28}, {0.58, 0.30, 0.20}},
      {{0.93, 0.95, 0.99}, {0.45, 0.50, 0.60}, {0.20, 0.42, 0.32}, {0.30, 0.52, 0.40}, {0.55, 0.58, 0.66}, {0.40, 0.44, 0.52}},
      {{0.14, 0.13, 0.20}, {0.10, 0.10, 0.16}, {0.15, 0.30, 0.28}, {0.20, 0.40, 0.36}, {0.30, 0.28, 0.36}, {0.18, 0.17, 0.24}},
  }};
  const Kit& k = kits[static_cast<std::size_t>(ThemeIndex(theme))];
  // The first six take the theme's colours; from "Sandstone" on they are the same in all themes.
  // The names carry no prefix, so they share one set of names with the current look's materials.
  const std::vector<std::pair<const char*, Rgb>> plain = {
      {"Ground", k.ground},      {"Roof", k.roof},         {"Leaves", k.leaves},           {"Leaves Light", k.leavesLight},
      {"Rock", k.rock},          {"Rock Dark", k.rockDark}, {"Sandstone", {0.95, 0.75, 0.50}}, {"Cactus", {0.30, 0.58, 0.32}},
      {"Pine", {0.14, 0.38, 0.28}}, {"Snowcap", {0.97, 0.98, 1.0}}, {"Bark", {0.45, 0.30, 0.20}}, {"Flower", {1.0, 0.75, 0.85}},
  };
  for (const auto& [name, c] : plain) scene.Material(name, {{"_Color", Color(c)}});
  const std::pair<const char*, Rgb> glowing[] = {
      {"Neon Pink", {1.0, 0.25, 0.7}}, {"Neon Cyan", {0.2, 0.95, 1.0}}, {"Neon Gold", {1.0, 0.8, 0.25}}};
  // Emission is nine tenths of the base colour: "Neon Pink" at (1.0, 0.25, 0.7) emits (0.9, 0.225,
  // 0.63).
  for (const auto& [name, c] : glowing)
    scene.Material(name, {{"_Color", Color(c)}, {"_EmissionColor", Rgba(c.r * 0.9, c.g * 0.9, c.b * 0.9)}});
}

// The theme's look is written twice, once without a prefix for BaseMat and once under its own name
// for MatSet and Skys. A colour changed in the table therefore reaches both copies.
void PaletteSet::AddMaterials(SceneFile& scene, WorldTheme theme) {
  AddLook(scene, "", kLooks[static_cast<std::size_t>(ThemeIndex(theme))]);
  AddKit(scene, theme);
  for (int k = 0; k < kPalettes; ++k) AddLook(scene, PalettePrefix(k), kLooks[static_cast<std::size_t>(k)]);
  scene.Material(kEnemyColor, {{"_Color", Rgba(1, 0.2, 0.2)}, {"_EmissionColor", Rgba(0.4, 0, 0)}});
}

Json PaletteSet::BaseMat() { return Record(""); }

// Entry k is palette k, in the table's order; Skys keeps the same order, so one index serves both
// lists.
Json PaletteSet::MatSet() {
  Json list = Json::array();
  for (int k = 0; k < kPalettes; ++k) list.push_back(Record(PalettePrefix(k)));
  return list;
}

// Each name equals the "skybox" value of the same entry in MatSet.
Json PaletteSet::Skys() {
  Json list = Json::array();
  for (int k = 0; k < kPalettes; ++k) list.push_back(PalettePrefix(k) + kSky);
  return list;
}

// The same value that the unprefixed materials hold as their fog colour when AddMaterials is given
// this theme.
Json PaletteSet::FogOf(WorldTheme theme) { return Color(kLooks[static_cast<std::size_t>(ThemeIndex(theme))].fog); }

// These colours do not depend on the theme, and they set no fog colour, unlike the materials of a
// look.
void PaletteSet::AddPropMaterials(SceneFile& scene) {
  const std::vector<std::pair<const char*, Json>> props = {
      {"Item", Rgba(0.25, 0.75, 1.0)},     {"Gate", Rgba(0.95, 0.95, 1.0)},   {"Fire", Rgba(1.0, 0.45, 0.1)},
      {"Spikes", Rgba(0.55, 0.55, 0.6)},   {"Warning", Rgba(1.0, 0.1, 0.1)},  {"Stone", Rgba(0.5, 0.45, 0.4)},
      {"Missile", Rgba(0.3, 0.3, 0.35)},   {"Saw", Rgba(0.75, 0.75, 0.8)},    {"Brick", Rgba(0.75, 0.35, 0.25)},
      {"Wall", Rgba(0.85, 0.8, 0.7)},      {"Boss", Rgba(0.45, 0.2, 0.6)},    {"Multiplier", Rgba(1.0, 0.85, 0.2)},
      {"Pad", Rgba(0.3, 1.0, 0.6)},        {"Fever", Rgba(1.0, 0.3, 0.9)},    {"Figure", Rgba(0.95, 0.8, 0.6)},
      {"Giant", Rgba(0.4, 0.55, 0.35)},    {"Effect", Rgba(1.0, 1.0, 0.6)},   {"Hero Thor", Rgba(0.3, 0.5, 1.0)},
      {"Hero Lover", Rgba(1.0, 0.45, 0.7)}, {"Hero Berserker", Rgba(0.8, 0.2, 0.15)}, {"Hero Cowboy", Rgba(0.75, 0.55, 0.3)},
      {"Hero Musle", Rgba(0.95, 0.7, 0.45)}, {"Gear", Rgba(0.85, 0.85, 0.9)},
  };
  for (const auto& [name, color] : props) scene.Material(name, {{"_Color", color}});
}

}  // namespace gl::content
