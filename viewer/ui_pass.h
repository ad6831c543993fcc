#pragma once
// The last pass, flat on the screen with no depth: the text meshes of the world as labels
// over what they float above, then the UI, then the pointer and frame-time overlays.
#include "platform/math.h"

namespace gl {

class Atlas;
class EventRouter;
class FrameOverlay;
class ImageLibrary;
class SceneRenderer;
class SpriteBatch;
class UiRenderer;

struct UiPass {
  static void Draw(const SceneRenderer& scene, UiRenderer& ui, ImageLibrary& images, EventRouter& events,
                   const FrameOverlay& frames, Vec2 screen, SpriteBatch& batch, const Atlas& atlas);
};

}  // namespace gl
