#pragma once
// The world's surface textures, painted by code when the window opens: track tiles with
// grout and lane marks, each world's paving of the track, building facades with rows of
// windows, bricks, wall blocks, the score track's bold chevrons and the arena's floor. They
// are light patterns that multiply the material's colour, so each theme's palette still
// reads through; a texel whose alpha is below 1 also glows in its own colour. One metre of
// surface is `MetresPerRepeat` of a texture across.
#include <array>
#include <cstdint>
#include <vector>

#include "viewer/gl_headers.h"
#include "viewer/surface_art.h"

namespace gl {

class TextureArt {
 public:
  static constexpr int kSize = 128;

  // RGBA pixels, row by row, of `art` at kSize x kSize (Plain is one white pixel).
  static std::vector<std::uint8_t> Paint(SurfaceArt art);
  // How many metres of a surface one repeat of the texture covers.
  static float MetresPerRepeat(SurfaceArt art);

  TextureArt() = default;
  ~TextureArt();
  TextureArt(const TextureArt&) = delete;
  TextureArt& operator=(const TextureArt&) = delete;

  void Build();
  GLuint texture(SurfaceArt art) const { return textures_[static_cast<std::size_t>(art)]; }

 private:
  std::array<GLuint, kSurfaceArtCount> textures_{};
};

}  // namespace gl
