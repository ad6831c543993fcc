#pragma once
// The viewer's one texture: the font's glyphs above a strip of shape masks (a solid patch,
// a disc, a star, a rounded box, a ring) that stand in for the game's sprites.
#include <filesystem>
#include <string_view>
#include <vector>

#include "viewer/font.h"
#include "viewer/gl_headers.h"
#include "viewer/uv_rect.h"

namespace gl {

enum class SpriteShape { Solid, Disc, Star, Rounded, Ring };

class Atlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kShapeSize = 128;

  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Bakes the first font of `fontFiles` that loads (text is left out when none does) and
  // uploads the texture. Returns the font file used, or an empty path.
  std::filesystem::path Build(const std::vector<std::filesystem::path>& fontFiles);
  GLuint texture() const { return texture_; }
  const Font& font() const { return font_; }
  UvRect Shape(SpriteShape shape) const;
  // Coordinates inside the solid patch, for untextured fills.
  UvRect solid() const { return solid_; }
  // The stand-in shape for a sprite name: discs for round sprites, a star, boxes otherwise.
  static SpriteShape ShapeForSprite(std::string_view sprite);

 private:
  void DrawShapes(std::vector<unsigned char>& bitmap) const;

  GLuint texture_ = 0;
  Font font_;
  UvRect solid_;
};

}  // namespace gl
