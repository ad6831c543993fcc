#pragma once
// The painted surfaces the world's materials draw with, picked from the material's name
// (theme prefixes such as "Dusk " are ignored) or, for the arena's score floor, from the
// object's "Floor" tag. Plain surfaces take their material's colour alone. The track's
// tiles are paved as their world is: cobbles in the sunset city, planks over the meadow,
// rippled sand in the canyon, slabs of ice in the snow, panels edged in neon at night.
#include <cstdint>
#include <string_view>

namespace gl {

enum class SurfaceArt : std::uint8_t {
  Plain,
  Tiles,
  Facade,
  Bricks,
  Stripes,
  Floor,
  Blocks,
  Cobbles,
  Planks,
  Ripples,
  IceSlabs,
  NeonPanels
};
inline constexpr int kSurfaceArtCount = 12;

// The track's paving in the world `theme` (a scene's render settings' theme); Plain for a
// scene set in no world, which keeps the plain tiles and the checkered floor.
inline SurfaceArt TrackArtFor(std::string_view theme) {
  if (theme == "sunset city") return SurfaceArt::Cobbles;
  if (theme == "meadow") return SurfaceArt::Planks;
  if (theme == "desert canyon") return SurfaceArt::Ripples;
  if (theme == "snow") return SurfaceArt::IceSlabs;
  if (theme == "night city") return SurfaceArt::NeonPanels;
  return SurfaceArt::Plain;
}

// Ground that lies flat and has nothing below it to darken: it never casts a shadow.
inline bool IsGroundArt(SurfaceArt art) {
  return art == SurfaceArt::Tiles || art == SurfaceArt::Floor || art == SurfaceArt::Stripes ||
         art >= SurfaceArt::Cobbles;
}

inline SurfaceArt SurfaceArtFor(std::string_view material, bool floorTag, std::string_view theme = {}) {
  auto has = [&](std::string_view word) { return material.find(word) != std::string_view::npos; };
  // The track's blocks carry the "Floor" tag too; they pave as their world does.
  if (has("Tile"))
    if (const SurfaceArt paving = TrackArtFor(theme); paving != SurfaceArt::Plain) return paving;
  if (floorTag) return SurfaceArt::Floor;
  if (has("Tile")) return SurfaceArt::Tiles;
  if (has("Buil")) return SurfaceArt::Facade;
  if (has("Brick")) return SurfaceArt::Bricks;
  if (has("Wall")) return SurfaceArt::Blocks;
  if (has("Multiplier")) return SurfaceArt::Stripes;
  return SurfaceArt::Plain;
}

}  // namespace gl
