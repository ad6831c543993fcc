/*
 * Computes eight soft shapes from formulas on the CPU and stores them as one strip of cells in a
 * single texture. Paint evaluates Mask at the centre of each texel, Build uploads the strip, and
 * Of returns the part of it that holds one shape. The enum's value serves as the cell index in
 * both Paint and Of, so its order and kCells must stay in step with the strip. Build needs a
 * current GL context, while Paint and Of need none.
 */
#include "viewer/effect_sprites.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// Eases from 0 at edge0 to 1 at edge1 with a flat slope at both ends. The edges must differ, since
// their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Hashes the coordinates to 0..1, so the grain is the same on each run. The arithmetic is unsigned
// because the products are meant to wrap.
float Noise(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Coverage of each mask at (u, v) in [-1, 1] (v up).
float Mask(EffectSprite s, float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  switch (s) {
    case EffectSprite::Glow: {
      const float g = std::max(0.0f, 1 - r);
      return g * g;
    }
    case EffectSprite::Streak: {
      // The factor 6 makes the streak vanish at |u| = 1/6, while it reaches |v| = 1 lengthwise.
      const float across = std::fabs(u) * 6, along = std::fabs(v);
      return std::max(0.0f, 1 - across * across) * std::max(0.0f, 1 - along * along);
    }
    case EffectSprite::Puff: {
      // Three overlapping blobs with a grainy edge.
      const float a = std::hypot(u + 0.3f, v + 0.2f), b = std::hypot(u - 0.3f, v + 0.1f), c = std::hypot(u, v - 0.3f);
      const float d = std::min({a, b, c});
      return 0.8f * (1 - Smooth(0.25f, 0.7f, d));
    }
    case EffectSprite::Heart: {
      // The classic implicit heart, (x² + y² - 1)³ - x² y³ <= 0.
      const float x = u * 1.25f, y = v * 1.25f + 0.2f;
      // f is negative inside the heart: the cell's centre gives x = 0, y = 0.2 and f = -0.88,
      // which is full coverage.
      const float f = std::pow(x * x + y * y - 1, 3.0f) - x * x * y * y * y;
      return 1 - Smooth(-0.02f, 0.02f, f);
    }
    case EffectSprite::Bolt: {
      // A zigzag down the middle.
      const float t = (v + 1) * 2;
      const float phase = t - std::floor(t);
      const float zig = (static_cast<int>(std::floor(t)) % 2 == 0 ? phase : 1 - phase) * 0.5f - 0.25f;
      const float d = std::fabs(u - zig);
      return (1 - Smooth(0.04f, 0.14f, d)) * (1 - Smooth(0.9f, 1.0f, std::fabs(v)));
    }
    case EffectSprite::Ring:
      return (1 - Smooth(0.08f, 0.22f, std::fabs(r - 0.75f)));
    case EffectSprite::Square:
      return (1 - Smooth(0.6f, 0.75f, std::fabs(u))) * (1 - Smooth(0.6f, 0.75f, std::fabs(v)));
    case EffectSprite::Flame: {
      // A teardrop pointing up.
      const float width = 0.55f * std::sqrt(std::max(0.0f, (1 - v) * 0.5f)) * (v < -0.5f ? std::sqrt((v + 1) * 2) : 1);
      return (1 - Smooth(width * 0.4f, width, std::fabs(u))) * (1 - Smooth(0.85f, 1.0f, std::fabs(v)));
    }
  }
  return 0;
}

}  // namespace

std::vector<std::uint8_t> EffectSprites::Paint() {
  const int width = kCells * kCell;
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * kCell, 0);
  for (int cell = 0; cell < kCells; ++cell)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / kCell * 2 - 1;
        const float v = (static_cast<float>(y) + 0.5f) / kCell * 2 - 1;
        float m = Mask(static_cast<EffectSprite>(cell), u, v);
        if (static_cast<EffectSprite>(cell) == EffectSprite::Puff) m *= 0.75f + 0.25f * Noise(x, y);
        texels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(cell * kCell + x)] =
            static_cast<std::uint8_t>(std::clamp(m, 0.0f, 1.0f) * 255 + 0.5f);
      }
  return texels;
}

UvRect EffectSprites::Of(EffectSprite sprite) {
  const float w = 1.0f / kCells;
  // Heart is cell 3, for instance, so its left edge is 3/8 = 0.375.
  const float left = static_cast<float>(static_cast<int>(sprite)) * w;
  // Half a texel in, so filtering never reaches the neighbour.
  const float inset = 0.5f / (kCells * kCell);
  return UvRect{{left + inset, 0.5f / kCell}, {left + w - inset, 1 - 0.5f / kCell}};
}

EffectSprites::~EffectSprites() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void EffectSprites::Build() {
  const std::vector<std::uint8_t> texels = Paint();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCells * kCell, kCell, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace gl
