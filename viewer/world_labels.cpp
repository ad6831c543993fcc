#include "viewer/world_labels.h"

#include <algorithm>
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

}  // namespace

float WorldLabels::PixelHeight(float worldHeight, float depth, float fieldOfView, float screenHeight) {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float projected = depth > 0 ? worldHeight * screenHeight / (2 * depth * tanHalf) : 0;
  return std::clamp(projected, kMinHeightShare * screenHeight, kMaxHeightShare * screenHeight);
}

float WorldLabels::DistanceFade(float depth) {
  return std::clamp((kFadeEnd - depth) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
}

void WorldLabels::Draw(const std::vector<const TextMesh*>& labels, const Mat4& viewProjection, const Camera& camera,
                       Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  if (labels.empty() || !atlas.font().loaded()) return;
  const UvRect box = atlas.Shape(SpriteShape::Rounded);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  // Far ones first, so that the near labels lie over them.
  for (int pass = 0; pass < 2; ++pass)
    for (const TextMesh* label : labels) {
      const Vec4 clip = viewProjection * Vec4(label->transform().position(), 1.0f);
      if (clip.w <= camera.nearClip) continue;  // behind the camera
      const bool near = clip.w < kFadeStart;
      if ((pass == 0) == near) continue;
      const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
      if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) continue;
      const float alpha = label->color.a * DistanceFade(clip.w);
      if (alpha <= 0.01f) continue;
      const Vec2 at{(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y};
      const float worldHeight = label->characterSize * std::fabs(label->transform().lossyScale().y);
      const float pixels = PixelHeight(worldHeight, clip.w, camera.fieldOfView, screen.y);
      // The badge: the text's size with room around it, at least as wide as it is high.
      const Vec2 size = atlas.font().Measure(label->text, pixels);
      const Vec2 half{std::max(size.x * 0.5f + pixels * 0.35f, size.y * 0.55f), size.y * 0.55f};
      UiRenderer::DrawSliced(batch, at - half, at + half, box, Color{kBadge.r, kBadge.g, kBadge.b, kBadge.a * alpha});
      Color c = label->color;
      c.a = alpha;
      atlas.font().DrawOutlined(batch, label->text, at, pixels, c, Color{kRim.r, kRim.g, kRim.b, kRim.a * alpha},
                                std::max(1.0f, pixels * 0.05f));
    }
  batch.Flush();
}

}  // namespace gl
