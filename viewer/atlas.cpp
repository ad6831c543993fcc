/*
 * Builds a single-channel coverage bitmap on the CPU, with glyphs from the font loader and
 * antialiased shape masks in the last rows, and uploads it as one GL texture. The numeric value of
 * a SpriteShape is its column in the strip: DrawShapes writes there and Shape computes its
 * coordinates from the same value, so the enum order and both methods must agree. Build needs a
 * current GL context and must run before texture() or solid() are of use.
 */
#include "viewer/atlas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace gl {

namespace {

// Must equal the number of SpriteShape values, as DrawShapes casts each index below it to the
// enum. Five tiles of 128 take 640 of the 1024 columns.
constexpr int kShapeCount = 5;
// First row of the strip, 1024 - 128 = 896. Build also hands it to the font loader.
constexpr int kShapeTop = Atlas::kSize - Atlas::kShapeSize;

// Only `text` is lowered, so `word` must already be lower case. The cast to unsigned char matters
// because tolower is undefined for negative values.
bool ContainsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// Whether (x, y), in a unit box with y down, lies inside a five-pointed star pointing up.
bool InStar(float x, float y) {
  // Ten corners, 36 degrees apart, alternate between radius 0.5 and 0.2, starting straight up
  // because y points down. The centre sits at 0.53, so the star spans about 0.03 to 0.93 and looks
  // vertically centred.
  std::array<Vec2, 10> points{};
  for (int i = 0; i < 10; ++i) {
    const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = (i % 2 == 0) ? 0.5f : 0.2f;
    points[static_cast<std::size_t>(i)] = {0.5f + r * std::cos(angle), 0.53f + r * std::sin(angle)};
  }
  // Even-odd rule: each edge crossed to the right of the point flips the answer. The two y
  // comparisons differ only for an edge that spans the point's height, so the division never meets
  // a level edge.
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Coverage of one shape at a point of its unit box (y down).
bool Covers(SpriteShape shape, float x, float y) {
  const float dx = x - 0.5f, dy = y - 0.5f;
  const float d = std::sqrt(dx * dx + dy * dy);
  switch (shape) {
    case SpriteShape::Solid: return true;
    case SpriteShape::Disc: return d <= 0.49f;
    case SpriteShape::Ring: return d <= 0.49f && d >= 0.36f;
    case SpriteShape::Star: return InStar(x, y);
    case SpriteShape::Rounded: {
      // Measures how far the point lies beyond an inner box of half-width 0.31 and compares that
      // with the corner radius. At dx = 0.48, dy = 0 the excess is 0.17, which is inside; at dx =
      // dy = 0.48 the squared sum is 0.0578 against 0.0324, which is outside.
      const float r = 0.18f, inner = 0.5f - r - 0.01f;
      const float qx = std::max(std::fabs(dx) - inner, 0.0f), qy = std::max(std::fabs(dy) - inner, 0.0f);
      return qx * qx + qy * qy <= r * r;
    }
  }
  return false;
}

}  // namespace

Atlas::~Atlas() {
  // A zero name means Build has not created a texture, so no GL call is made.
  if (texture_) glDeleteTextures(1, &texture_);
}

// Matches substrings, and the first hit wins, so the order counts: "StarButton" is a Star, not a
// Rounded box, and "Background" is Rounded because it contains "round".
SpriteShape Atlas::ShapeForSprite(std::string_view sprite) {
  if (sprite.empty()) return SpriteShape::Solid;
  if (ContainsNoCase(sprite, "star")) return SpriteShape::Star;
  if (ContainsNoCase(sprite, "ring")) return SpriteShape::Ring;
  for (std::string_view round : {"circle", "knob", "dot", "disc", "ball"})
    if (ContainsNoCase(sprite, round)) return SpriteShape::Disc;
  for (std::string_view box : {"round", "button", "panel", "frame", "popup", "window", "bar"})
    if (ContainsNoCase(sprite, box)) return SpriteShape::Rounded;
  return SpriteShape::Solid;
}

UvRect Atlas::Shape(SpriteShape shape) const {
  const float size = static_cast<float>(kSize);
  // Half a texel in, so that filtering never reads the neighbouring shape.
  const float x0 = (static_cast<float>(static_cast<int>(shape) * kShapeSize) + 0.5f) / size;
  const float x1 = (static_cast<float>((static_cast<int>(shape) + 1) * kShapeSize) - 0.5f) / size;
  const float top = (static_cast<float>(kShapeTop) + 0.5f) / size;
  const float bottom = (static_cast<float>(kSize) - 0.5f) / size;
  // Bitmap rows run downwards from v = 0, so the shape's lower edge has the larger v. Giving it to
  // bottomLeft keeps shapes upright when drawn with y up.
  return UvRect{{x0, bottom}, {x1, top}};
}

void Atlas::DrawShapes(std::vector<unsigned char>& bitmap) const {
  constexpr int kSamples = 4;  // per axis, for smooth edges
  for (int s = 0; s < kShapeCount; ++s) {
    const auto shape = static_cast<SpriteShape>(s);
    for (int py = 0; py < kShapeSize; ++py)
      for (int px = 0; px < kShapeSize; ++px) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid within the texel.
            const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / kShapeSize;
            const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / kShapeSize;
            hits += Covers(shape, x, y) ? 1 : 0;
          }
        const std::size_t index =
            static_cast<std::size_t>(kShapeTop + py) * kSize + static_cast<std::size_t>(s * kShapeSize + px);
        // Integer scaling of 0 to 16 hits onto 0 to 255; 8 hits give 127.
        bitmap[index] = static_cast<unsigned char>(hits * 255 / (kSamples * kSamples));
      }
  }
}

std::filesystem::path Atlas::Build(const std::vector<std::filesystem::path>& fontFiles) {
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(kSize) * kSize, 0);
  std::filesystem::path used;
  // Order is preference: the first file that loads ends the search. If none does, `used` stays
  // empty and the shapes are still built.
  for (const auto& file : fontFiles)
    if (font_.Load(file, bitmap.data(), kSize, kSize, kShapeTop)) {
      used = file;
      break;
    }
  DrawShapes(bitmap);
  const UvRect box = Shape(SpriteShape::Solid);
  // Both corners of solid_ are the middle of the solid tile, (0.0625, 0.9375), so a fill samples
  // one spot far from the tile's edges.
  const Vec2 middle = (box.bottomLeft + box.topRight) * 0.5f;
  solid_ = UvRect{middle, middle};

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are tightly packed bytes, while GL expects rows aligned to four by default. This keeps
  // the upload right for any kSize.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One channel of coverage, read as red.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
  // Small text samples the atlas far below its baked size; mipmaps keep it legible.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return used;
}

}  // namespace gl
