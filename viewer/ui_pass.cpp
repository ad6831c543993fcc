/*
 * Paints the flat layers through one shared sprite batch with the depth test off, so call order
 * alone decides what ends up on top.
 */
#include "viewer/ui_pass.h"

#include <array>
#include <span>

#include "platform/camera.h"
#include "viewer/atlas.h"
#include "viewer/event_router.h"
#include "viewer/frame_overlay.h"
#include "viewer/image_library.h"
#include "viewer/scene_renderer.h"
#include "viewer/sprite_batch.h"
#include "viewer/ui_renderer.h"
#include "viewer/world_labels.h"

namespace gl {

void UiPass::Draw(const SceneRenderer& scene, UiRenderer& ui, ImageLibrary& images, EventRouter& events,
                  const FrameOverlay& frames, Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  glDisable(GL_DEPTH_TEST);
  // Without a camera only the labels are skipped; the UI and both overlays still draw.
  if (const Camera* camera = scene.camera()) {
    // World labels stay out from under the buttons the UI keeps over the picture.
    std::array<WorldLabels::Rect, 4> covers;
    // At most four covers fit; `n` says how many were filled, and only those are passed on.
    const std::size_t n = UiRenderer::Covers(screen, atlas, covers);
    WorldLabels::Draw(scene.labels(), scene.viewProjection(), *camera, screen, batch, atlas, std::span(covers).first(n));
  }
  ui.Draw(screen, batch, atlas, images);
  events.overlay().Draw(screen, batch, atlas);
  frames.Draw(screen, batch, atlas);
}

}  // namespace gl
