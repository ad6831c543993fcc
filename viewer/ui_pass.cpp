#include "viewer/ui_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/text_mesh.h"
#include "platform/transform.h"
#include "viewer/atlas.h"
#include "viewer/event_router.h"
#include "viewer/frame_overlay.h"
#include "viewer/scene_renderer.h"
#include "viewer/sprite_batch.h"
#include "viewer/ui_renderer.h"

namespace gl {

void UiPass::Draw(const SceneRenderer& scene, UiRenderer& ui, EventRouter& events, const FrameOverlay& frames,
                  Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  glDisable(GL_DEPTH_TEST);
  DrawLabels(scene, screen, batch, atlas);
  ui.Draw(screen, batch, atlas);
  events.overlay().Draw(screen, batch, atlas);
  frames.Draw(screen, batch, atlas);
}

void UiPass::DrawLabels(const SceneRenderer& scene, Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  const Camera* camera = scene.camera();
  if (!camera || scene.labels().empty() || !atlas.font().loaded()) return;
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  for (const TextMesh* label : scene.labels()) {
    const Vec4 clip = scene.viewProjection() * Vec4(label->transform().position(), 1.0f);
    if (clip.w <= camera->nearClip) continue;  // behind the camera
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    if (std::fabs(ndc.x) > 1.5f || std::fabs(ndc.y) > 1.5f) continue;
    const Vec2 at{(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y};
    const float worldHeight = label->characterSize * std::fabs(label->transform().lossyScale().y);
    const float pixels = std::clamp(worldHeight * screen.y / (2 * clip.w * tanHalf), 6.0f, 400.0f);
    // A dark edge keeps light numbers readable over bright enemies and sky.
    const Color shadow{0, 0, 0, 0.6f * label->color.a};
    atlas.font().Draw(batch, label->text, at + Vec2(pixels * 0.05f, -pixels * 0.05f), pixels, shadow);
    atlas.font().Draw(batch, label->text, at, pixels, label->color);
  }
  batch.Flush();
}

}  // namespace gl
