/*
 * Draws two screen-wide effects through the shared sprite batch: a wash of added light and one
 * centred, outlined caption. Each sets its own blend state and pixel projection, then flushes
 * before returning. Depth testing stays off once either has drawn.
 */
#include "viewer/feel_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "viewer/atlas.h"
#include "viewer/gl_headers.h"
#include "viewer/sprite_batch.h"

namespace gl {

void FeelOverlay::DrawFlash(Color flash, Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  // 0.004 is about one step of an 8-bit channel, so a fainter flash would not show.
  if (flash.a <= 0.004f) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Added light: the picture brightens toward the flash's colour, it is never veiled.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  batch.Rect({0, 0}, screen, atlas.solid(), flash);
  batch.Flush();
  // Puts back ordinary alpha blending, or whatever is drawn next would add light too.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The pieces meet: 0.72 at progress 0.12, 0.52 at 0.24, and 0 at 1.
float FeelOverlay::CaptionScale(float progress) {
  if (progress <= 0 || progress >= 1) return 0;
  constexpr float kIn = 0.12f, kOut = 0.85f;
  if (progress < kIn) return 0.22f + 0.5f * (progress / kIn);         // swelling past its rest
  if (progress < kIn * 2) return 0.72f - 0.2f * ((progress - kIn) / kIn);  // back to 0.52
  if (progress < kOut) return 0.52f;
  return 0.52f * (1 - (progress - kOut) / (1 - kOut));
}

void FeelOverlay::DrawCaption(const SceneFeel& feel, Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  // The length is bounded because a caption that fills its array may have no terminator.
  const std::string_view text(feel.caption.data(), strnlen(feel.caption.data(), feel.caption.size()));
  const float scale = CaptionScale(feel.captionProgress);
  if (text.empty() || scale <= 0 || !atlas.font().loaded()) return;
  // As wide as `scale` of the screen's width (fitted to a 9:16 column on wide screens).
  const float column = std::min(screen.x, screen.y * 9 / 16);
  const Vec2 unit = atlas.font().Measure(text, 100);
  // A trial measure at 100 pixels gives the ratio: text 400 wide, at scale 0.52 in a 1080 column,
  // gets 140.4 pixels and so spans 561.6, which is 52% of the column.
  const float pixels = 100 * scale * column / std::max(unit.x, 1.0f);
  const float alpha = feel.captionProgress > 0.85f ? (1 - feel.captionProgress) / 0.15f : 1.0f;
  const Color c{feel.captionColor.r, feel.captionColor.g, feel.captionColor.b, feel.captionColor.a * alpha};
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  atlas.font().DrawOutlined(batch, text, {screen.x * 0.5f, screen.y * 0.56f}, pixels, c, {0.2f, 0.08f, 0, c.a},
                            pixels * 0.06f);
  batch.Flush();
}

}  // namespace gl
