#pragma once
// Keeps the hero in sight: meshes that stand between the camera and the object tagged
// "Player" (a middle boss passing the lens, a crowd of minions, a gate frame, a prop) are
// drawn see-through while they are in the way. Meshes of the figure that carries that
// volume, and those just around the hero, are left alone.
#include "platform/math.h"
#include "viewer/primitive_meshes.h"

namespace gl {

class GameObject;
class Transform;

class OcclusionFade {
 public:
  // How opaque a mesh in the way is drawn.
  static constexpr float kFadedAlpha = 0.28f;
  // The sight line ends this far short of the hero, so that what it touches stays solid.
  static constexpr float kClearance = 1.5f;
  // The sight line aims this high above the hero's feet.
  static constexpr float kAimHeight = 1.0f;
  // What hangs wholly above this height over the hero's feet (an arch, a banner) fades out
  // altogether: half-seen, it lies across the hero's legs as a pale band.
  static constexpr float kOverheadHeight = 2.2f;

  // The start of a frame: finds the hero volume and the sight line to it from `eye`.
  void Begin(Vec3 eye);
  // How opaque a mesh of `shape` on `transform` is drawn this frame: 1 out of the way (or
  // part of the hero's figure), down to kFadedAlpha across the sight line (to nothing for
  // what hangs overhead).
  float AlphaOf(const Transform& transform, PrimitiveShape shape) const;

  // Whether a primitive `shape` placed by `localToWorld` crosses the line from `eye` to
  // `target`: its box's corners give a world box, tested against the segment, grown by
  // `margin` on every side.
  static bool Blocks(PrimitiveShape shape, const Mat4& localToWorld, Vec3 eye, Vec3 target, float margin = 0);
  // How much of the fade a mesh takes: 1 when it crosses the line, less the farther the
  // line passes beside it, 0 beyond kMargin. Stateless, so a mesh sliding into the way
  // fades by steps in space, and a single frame (a screenshot) shows the same.
  static float Cover(PrimitiveShape shape, const Mat4& localToWorld, Vec3 eye, Vec3 target);
  static constexpr float kMargin = 0.9f;
  static constexpr int kSteps = 3;

 private:
  static bool InHierarchy(const Transform& t, const Transform* root);

  bool sighted_ = false;  // whether a hero is in sight this frame
  Vec3 eye_{0, 0, 0};
  Vec3 target_{0, 0, 0};
  float overhead_ = 0;  // the world height above which a mesh counts as overhead
  const Transform* root_ = nullptr;  // the figure that carries the hero volume
};

}  // namespace gl
