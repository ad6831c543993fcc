#pragma once
// Soft sprite masks for the particle effects, painted when the window opens into one
// single-channel texture (coverage, as the sprite batch reads it): a soft glow, a spark
// streak, a smoke puff, a heart, a lightning bolt, a ring, a confetti square and a flame.
#include <array>
#include <cstdint>
#include <vector>

#include "viewer/gl_headers.h"
#include "viewer/uv_rect.h"

namespace gl {

enum class EffectSprite { Glow, Streak, Puff, Heart, Bolt, Ring, Square, Flame };

class EffectSprites {
 public:
  static constexpr int kCell = 64;
  static constexpr int kCells = 8;

  // The masks side by side, kCells * kCell wide and kCell tall, one byte a texel.
  static std::vector<std::uint8_t> Paint();

  EffectSprites() = default;
  ~EffectSprites();
  EffectSprites(const EffectSprites&) = delete;
  EffectSprites& operator=(const EffectSprites&) = delete;

  void Build();
  GLuint texture() const { return texture_; }
  static UvRect Of(EffectSprite sprite);

 private:
  GLuint texture_ = 0;
};

}  // namespace gl
