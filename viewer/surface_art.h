#pragma once
// The painted surfaces the world's materials draw with, picked from the material's name
// (theme prefixes such as "Dusk " are ignored) or, for the arena's score floor, from the
// object's "Floor" tag. Plain surfaces take their material's colour alone.
#include <cstdint>
#include <string_view>

namespace gl {

enum class SurfaceArt : std::uint8_t { Plain, Tiles, Facade, Bricks, Stripes, Floor, Blocks };
inline constexpr int kSurfaceArtCount = 7;

inline SurfaceArt SurfaceArtFor(std::string_view material, bool floorTag) {
  if (floorTag) return SurfaceArt::Floor;
  auto has = [&](std::string_view word) { return material.find(word) != std::string_view::npos; };
  if (has("Tile")) return SurfaceArt::Tiles;
  if (has("Buil")) return SurfaceArt::Facade;
  if (has("Brick")) return SurfaceArt::Bricks;
  if (has("Wall")) return SurfaceArt::Blocks;
  if (has("Multiplier")) return SurfaceArt::Stripes;
  return SurfaceArt::Plain;
}

}  // namespace gl
