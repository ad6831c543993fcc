#include "viewer/world_labels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/text_mesh.h"
#include "platform/transform.h"
#include "viewer/atlas.h"
#include "viewer/sprite_batch.h"
#include "viewer/ui_renderer.h"

namespace gl {

namespace {

constexpr Color kBadge{0.05f, 0.05f, 0.1f, 0.72f};
constexpr Color kRim{0.0f, 0.0f, 0.0f, 0.9f};

// The frame's badges, sized up front so that placing them never allocates.
std::array<WorldLabels::Badge, WorldLabels::kCapacity> frameBadges;

// Being clear on one axis is enough. If a ends at x = 100, b may start at 102 but not at 101,
// unless they are apart in y.
bool Apart(const WorldLabels::Badge& a, const WorldLabels::Badge& b) {
  return a.max.x + WorldLabels::kGap <= b.min.x || b.max.x + WorldLabels::kGap <= a.min.x ||
         a.max.y + WorldLabels::kGap <= b.min.y || b.max.y + WorldLabels::kGap <= a.min.y;
}

bool Apart(const WorldLabels::Badge& a, const WorldLabels::Rect& r) {
  return a.max.x + WorldLabels::kGap <= r.min.x || r.max.x + WorldLabels::kGap <= a.min.x ||
         a.max.y + WorldLabels::kGap <= r.min.y || r.max.y + WorldLabels::kGap <= a.min.y;
}

// Moves the badge sideways out of every cover it reaches into, to the nearer side that keeps
// it inside the screen's `width`; whether it is then clear of them all.
bool StepAside(WorldLabels::Badge& b, std::span<const WorldLabels::Rect> covers, float width) {
  for (const WorldLabels::Rect& r : covers) {
    if (Apart(b, r)) continue;
    const float left = r.min.x - WorldLabels::kGap - b.max.x;   // negative: a move to the left
    const float right = r.max.x + WorldLabels::kGap - b.min.x;  // positive: a move to the right
    const bool leftFits = b.min.x + left >= WorldLabels::kEdge;
    const bool rightFits = b.max.x + right <= width - WorldLabels::kEdge;
    const float shift = leftFits && (!rightFits || -left < right) ? left : right;
    b.min.x += shift;
    b.max.x += shift;
    b.at.x += shift;
  }
  return std::all_of(covers.begin(), covers.end(), [&](const WorldLabels::Rect& r) { return Apart(b, r); });
}

}  // namespace

// For a height of 1, a field of view of 60 and a screen of 800, depth 10 gives about 69 pixels.
// Depth 40 gives about 17, raised to the least height of 22.4.
float WorldLabels::PixelHeight(float worldHeight, float depth, float fieldOfView, float screenHeight) {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float projected = depth > 0 ? worldHeight * screenHeight / (2 * depth * tanHalf) : 0;
  return std::clamp(projected, kMinHeightShare * screenHeight, kMaxHeightShare * screenHeight);
}

float WorldLabels::DistanceFade(float depth) {
  const float far = std::clamp((kFadeEnd - depth) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
  const float near = std::clamp((depth - kNearFadeEnd) / (kNearFadeStart - kNearFadeEnd), 0.0f, 1.0f);
  return far * near;
}

void WorldLabels::KeepInside(Badge& badge, Vec2 screen) {
  Vec2 shift{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (badge.max[axis] - badge.min[axis] > screen[axis] - 2 * kEdge) continue;  // wider than the screen
    if (badge.min[axis] < kEdge) shift[axis] = kEdge - badge.min[axis];
    else if (badge.max[axis] > screen[axis] - kEdge) shift[axis] = screen[axis] - kEdge - badge.max[axis];
  }
  badge.min += shift;
  badge.max += shift;
  badge.at += shift;
}

std::size_t WorldLabels::Declutter(std::span<Badge> badges, std::span<const Rect> covers, float width) {
  std::sort(badges.begin(), badges.end(), [](const Badge& a, const Badge& b) {
    return a.height != b.height ? a.height > b.height : a.depth < b.depth;
  });
  std::size_t kept = 0;
  for (Badge badge : badges) {
    bool clearOfCovers = StepAside(badge, covers, width);
    const auto placed = badges.first(kept);
    auto clear = [&](const Badge& b) {
      return std::all_of(placed.begin(), placed.end(), [&](const Badge& near) { return Apart(b, near); });
    };
    if (!clear(badge)) {
      if (badge.mark) continue;
      // A name is lifted to stand just above what it would cover: three gate names side by
      // side on a narrow screen all stay readable, staggered.
      float top = badge.min.y;
      for (const Badge& near : placed)
        if (!Apart(badge, near)) top = std::max(top, near.max.y + kGap);
      const float lift = top - badge.min.y;
      badge.min.y += lift;
      badge.max.y += lift;
      badge.at.y += lift;
      clearOfCovers = StepAside(badge, covers, width);
      if (!clear(badge)) continue;
    }
    if (!clearOfCovers) continue;
    badges[kept++] = badge;
  }
  return kept;
}

void WorldLabels::Draw(const std::vector<const TextMesh*>& labels, const Mat4& viewProjection, const Camera& camera,
                       Vec2 screen, SpriteBatch& batch, const Atlas& atlas, std::span<const Rect> covers) {
  if (labels.empty() || !atlas.font().loaded()) return;
  std::size_t count = 0;
  for (const TextMesh* label : labels) {
    if (count == frameBadges.size()) break;
    const Vec4 clip = viewProjection * Vec4(label->transform().position(), 1.0f);
    if (clip.w <= camera.nearClip) continue;  // behind the camera
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) continue;
    const float alpha = label->color.a * DistanceFade(clip.w);
    if (alpha <= 0.01f) continue;
    Badge& b = frameBadges[count++];
    b.label = label;
    b.depth = clip.w;
    b.alpha = alpha;
    b.at = {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y};
    const float worldHeight = label->characterSize * std::fabs(label->transform().lossyScale().y);
    b.pixels = PixelHeight(worldHeight, clip.w, camera.fieldOfView, screen.y);
    b.height = worldHeight;
    b.mark = worldHeight < kMarkHeight;
    // The badge: the text's size with room around it, at least as wide as it is high.
    const Vec2 size = atlas.font().Measure(label->text, b.pixels);
    const Vec2 half{std::max(size.x * 0.5f + b.pixels * 0.35f, size.y * 0.55f), size.y * 0.55f};
    b.min = b.at - half;
    b.max = b.at + half;
    // A label over something on screen stays whole inside it; one over something off
    // screen is not pulled in to the edge.
    if (std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1) KeepInside(b, screen);
  }
  const std::size_t kept = Declutter(std::span(frameBadges).first(count), covers, screen.x);

  const UvRect box = atlas.Shape(SpriteShape::Rounded);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  // Far ones first: a near label's outline lies over whatever a far one leaves beside it.
  for (std::size_t i = kept; i-- > 0;) {
    const Badge& b = frameBadges[i];
    const float alpha = b.alpha;
    UiRenderer::DrawSliced(batch, b.min, b.max, box, Color{kBadge.r, kBadge.g, kBadge.b, kBadge.a * alpha});
    Color c = b.label->color;
    c.a = alpha;
    atlas.font().DrawOutlined(batch, b.label->text, b.at, b.pixels, c, Color{kRim.r, kRim.g, kRim.b, kRim.a * alpha},
                              std::max(1.0f, b.pixels * 0.05f));
  }
  batch.Flush();
}

}  // namespace gl
