#pragma once
// Text meshes drawn as labels over what they float above (the enemies' marks, gate names,
// multiplier blocks): on a dark badge, outlined, never smaller than a readable size on screen however far away, and fading out
// with distance so that a crowd far down the track does not turn into a wall of badges.
// Badges never overlap: the larger label, then the nearer, wins its place on screen, and
// one that would cover part of it is lifted above it or left out (see Declutter).
#include <cstddef>
#include <limits>
#include <span>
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
  // And fade out again nearer the camera than the hero runs (about 10 in front of it): a
  // label the hero has passed (a gate's name, a beaten enemy's pop-up flying at the camera)
  // does not cover the screen's lower half.
  static constexpr float kNearFadeStart = 8.5f;
  static constexpr float kNearFadeEnd = 6.0f;
  // How opaque a label `depth` in front of the camera is drawn.
  static float DistanceFade(float depth);

  // At most this many labels are placed in a frame; farther ones beyond it are left out.
  static constexpr std::size_t kCapacity = 512;
  // The least gap between two badges, in pixels.
  static constexpr float kGap = 2.0f;

  // A rectangle on screen, in pixels from the bottom left.
  struct Rect {
    Vec2 min{0, 0}, max{0, 0};
  };

  // A label's badge on screen: its corners in pixels and its depth in front of the camera.
  struct Badge {
    Vec2 min{0, 0}, max{0, 0};
    float depth = 0;
    const TextMesh* label = nullptr;
    Vec2 at{0, 0};
    float pixels = 0, alpha = 0;
    float height = 0;   // as authored, in world units
    bool mark = false;  // authored lower than kMarkHeight
  };

  // Moves a badge that crosses the screen's edge back inside it, `kEdge` pixels clear: a gate's
  // name at the side of the track stays whole on a narrow screen.
  static constexpr float kEdge = 4.0f;
  static void KeepInside(Badge& badge, Vec2 screen);

  // Labels authored lower than this (in world units) are the small marks over the members of
  // a crowd.
  static constexpr float kMarkHeight = 0.4f;

  // Sorts `badges` by the height they were authored at, the larger first (the multiplier
  // blocks, then the hero's number, the gates' names, the pop-ups, and last the marks over
  // a crowd), and among equals nearest first; then moves those that keep their place to the
  // front: a badge is kept when it lies at least kGap clear of every badge kept before it,
  // or, unless it is a mark, when it does once lifted to stand just above what it would
  // cover (the badge and its text move up). Returns how many.
  // `covers` are what the UI keeps for itself over the picture (the cross-promotion button and
  // its caption): a badge reaching into one moves sideways out of it, to the nearer side that
  // keeps it on a screen `width` wide, and one that still touches it is left out.
  static std::size_t Declutter(std::span<Badge> badges, std::span<const Rect> covers = {},
                               float width = std::numeric_limits<float>::max());

  static void Draw(const std::vector<const TextMesh*>& labels, const Mat4& viewProjection, const Camera& camera,
                   Vec2 screen, SpriteBatch& batch, const Atlas& atlas, std::span<const Rect> covers = {});
};

}  // namespace gl
