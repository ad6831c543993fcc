/*
 * Draws a two-layer skyline behind the scene as a function of compass direction, with no stored
 * shapes. The theme's name picks a kind, HorizonHeight gives that kind's outline at any angle, and
 * PaintHorizon samples it across the screen in narrow strips. Heights and lit windows come from a
 * hash of whole cells, so they hold still between frames and slide with the view's yaw. Painting
 * only adds quads to the batch, which the caller must begin and flush.
 */
#include "viewer/horizon_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gl {

namespace {

// A number in [0, 1) for a whole cell of the skyline, the same every frame.
float Cell(int layer, int cell) {
  // Layer is raised by one so that layer 0 also stirs the hash. A negative cell wraps to a large
  // unsigned value, which is well defined.
  uint32_t h = static_cast<uint32_t>(cell) * 0x9E3779B1u ^ static_cast<uint32_t>(layer + 1) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // Only the low 16 bits are kept, so the largest result is 65535 / 65536 and never reaches 1.
  return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, 1}; }

}  // namespace

HorizonKind HorizonFor(std::string_view theme) {
  if (theme == "sunset city") return HorizonKind::City;
  if (theme == "meadow") return HorizonKind::Hills;
  if (theme == "desert canyon") return HorizonKind::Mesas;
  if (theme == "snow") return HorizonKind::Peaks;
  if (theme == "night city") return HorizonKind::NightCity;
  return HorizonKind::None;
}

// The result is a fraction of the screen's height above the horizon, for a direction in radians.
// Layer 1, the near one, is held to 0.7 of the height so that the far layer can show above it.
float HorizonHeight(HorizonKind kind, int layer, float direction) {
  const float scale = layer == 0 ? 1.0f : 0.7f;
  switch (kind) {
    case HorizonKind::None: return 0;
    case HorizonKind::City:
    case HorizonKind::NightCity: {
      // Blocks of a few degrees each, of varied heights.
      const float width = layer == 0 ? 0.05f : 0.08f;
      // Floor, not a plain cast, keeps the cells on either side of direction 0 apart; truncation
      // would merge them into one block of double width.
      const int cell = static_cast<int>(std::floor(direction / width));
      const float tall = kind == HorizonKind::NightCity ? 0.075f : 0.055f;
      return scale * tall * (0.3f + 0.7f * Cell(layer, cell));
    }
    case HorizonKind::Hills: {
      const float x = direction * (layer == 0 ? 3.0f : 5.0f) + static_cast<float>(layer) * 1.7f;
      // The two waves together reach down to -0.95 at most, so with 1.1 added the hills stay above
      // the horizon.
      return scale * 0.035f * (1.1f + 0.6f * std::sin(x) + 0.35f * std::sin(2.3f * x + 1.0f));
    }
    case HorizonKind::Mesas: {
      // Flat tops with steep sides: a smoothed step per cell.
      const float width = layer == 0 ? 0.35f : 0.5f;
      const float at = direction / width;
      const int cell = static_cast<int>(std::floor(at));
      const float f = at - static_cast<float>(cell);
      // The sides rise over the first and last eighth of a cell: f = 0.0625 gives an edge of 0.5.
      // At a cell's border the edge is 0, so neighbours of different heights meet at 0.01.
      const float edge = std::clamp(std::min(f, 1 - f) * 8.0f, 0.0f, 1.0f);
      // About a third of the cells stay low as gaps between mesas. The height is drawn from layer
      // + 7 so that it does not depend on the draw that chose the mesa.
      const float top = Cell(layer, cell) > 0.35f ? 0.045f + 0.02f * Cell(layer + 7, cell) : 0.012f;
      return scale * (0.01f + (top - 0.01f) * edge);
    }
    case HorizonKind::Peaks: {
      // Saw-toothed ridges: each cell a peak of its own height.
      const float width = layer == 0 ? 0.22f : 0.3f;
      const float at = direction / width;
      const int cell = static_cast<int>(std::floor(at));
      const float f = at - static_cast<float>(cell);
      const float peak = 0.03f + 0.05f * Cell(layer, cell);
      // A triangle wave, 0 at both borders and 1 in the middle, so adjacent peaks join at 0.008.
      return scale * (0.008f + peak * (1 - std::abs(2 * f - 1)));
    }
  }
  return 0;
}

void PaintHorizon(SpriteBatch& batch, const UvRect& solid, HorizonKind kind, const HorizonView& view, Color horizon,
                  Color fog) {
  if (kind == HorizonKind::None) return;
  const bool night = kind == HorizonKind::NightCity;
  const float step = 4;
  // The strips start two pixels under the horizon line, overlapping what lies there so no gap
  // shows.
  const float base = view.horizonY - 2;
  // Far before near: the batch gets the nearer layer last, to cover the far one.
  for (int layer = 0; layer < 2; ++layer) {
    // The far layer nearly melts into the sky; the near one stands darker.
    const Color tint = night ? (layer == 0 ? Color{0.16f, 0.1f, 0.26f, 1} : Color{0.08f, 0.06f, 0.14f, 1})
                             : Scaled(Mix(horizon, fog, 0.5f), layer == 0 ? 0.9f : 0.75f);
    for (float x = 0; x < view.screen.x; x += step) {
      const float x1 = std::min(x + step, view.screen.x);
      auto top = [&](float px) {
        const float dir = view.yaw + (px - view.screen.x / 2) / view.pixelsPerRadian;
        return view.horizonY + HorizonHeight(kind, layer, dir) * view.screen.y;
      };
      Color c = tint;
      if (kind == HorizonKind::Peaks) {
        // Snow on the higher peaks.
        const float h = top(x) - view.horizonY;
        // The limit shrinks by the same 0.7 as the near layer's heights. One sample at the left
        // edge colours the whole strip, down to its base.
        if (h > 0.045f * view.screen.y * (layer == 0 ? 1.0f : 0.7f)) c = Mix(tint, Color{1, 1, 1, 1}, 0.7f);
      }
      // Each strip's right corner is sampled where the next one's left corner is, so the outline
      // has no breaks.
      batch.Quad({x, base, 0}, {x1, base, 0}, {x1, top(x1), 0}, {x, top(x), 0}, solid, c);
    }
  }
  if (!night) return;
  // Lit windows in the near skyline, fixed to their direction so they turn with it.
  constexpr float kColumns = 120;  // window columns per radian
  const float half = view.screen.x / 2 / view.pixelsPerRadian;
  // Rounding outwards includes the columns that straddle the screen's edges.
  for (int col = static_cast<int>(std::floor((view.yaw - half) * kColumns));
       col <= static_cast<int>(std::ceil((view.yaw + half) * kColumns)); ++col) {
    const float dir = static_cast<float>(col) / kColumns;
    const float x = (dir - view.yaw) * view.pixelsPerRadian + view.screen.x / 2;
    const float h = HorizonHeight(kind, 1, dir) * view.screen.y;
    // Windows stop short of the roof: a height of 20 gets rows at 4, 10 and 16, since 16 + 3 is
    // still below it.
    for (float y = 4; y + 3 < h; y += 6) {
      // Layer 5 keeps this draw apart from the building heights. About 45% of windows are lit, a
      // third of those pink.
      const float lit = Cell(5, col * 31 + static_cast<int>(y));
      if (lit < 0.55f) continue;
      const Color window = lit > 0.85f ? Color{1, 0.45f, 0.8f, 1} : Color{1, 0.85f, 0.45f, 1};
      batch.Rect({x, view.horizonY + y}, {x + 2, view.horizonY + y + 2}, solid, window);
    }
  }
}

}  // namespace gl
