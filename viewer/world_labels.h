#pragma once
// Text meshes drawn as labels over what they float above (enemy power numbers, gate names,
// multiplier blocks): on a dark badge, outlined, never smaller than a readable size on
// screen however far away, and fading out with distance so that a crowd far down the
// track does not turn into a wall of badges.
#include <vector>

#include "platform/math.h"

namespace gl {

class Atlas;
class Camera;
class SpriteBatch;
class TextMesh;

class WorldLabels {
 public:
  // The smallest label, as a share of the screen's height (about 22 pixels at 800).
  static constexpr float kMinHeightShare = 0.028f;
  static constexpr float kMaxHeightShare = 0.12f;
  // Labels fade out between these distances from the camera.
  static constexpr float kFadeStart = 34.0f;
  static constexpr float kFadeEnd = 48.0f;

  // The label's height on screen, in pixels, for a label `worldHeight` high at `depth` in
  // front of a camera with the vertical field of view `fieldOfView` (degrees).
  static float PixelHeight(float worldHeight, float depth, float fieldOfView, float screenHeight);
  // How opaque a label `depth` in front of the camera is drawn.
  static float DistanceFade(float depth);

  static void Draw(const std::vector<const TextMesh*>& labels, const Mat4& viewProjection, const Camera& camera,
                   Vec2 screen, SpriteBatch& batch, const Atlas& atlas);
};

}  // namespace gl
