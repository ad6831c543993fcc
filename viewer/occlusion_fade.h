#pragma once
// Keeps the hero in sight: meshes that stand between the camera and the object tagged
// "Player" (a middle boss passing the lens, a crowd of minions, a gate frame, a prop) are
// drawn see-through while they are in the way. Meshes of the figure that carries that
// volume, and those just around the hero, are left alone.
#include <vector>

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

  // Call for every object while gathering a frame; remembers the first hero volume.
  void Consider(const GameObject& object);
  // The start of a frame's gathering.
  void Reset() { focus_ = nullptr; }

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

  // Moves the meshes in the way from `opaque` to `faded`, setting their fade; `eye` is the
  // camera's position. Works on any list of items with `transform` and `fade`.
  template <class Item>
  void Apply(std::vector<Item>& opaque, std::vector<Item>& faded, Vec3 eye) const {
    Vec3 target{0, 0, 0};
    const Transform* root = nullptr;
    if (!SightLine(eye, target, root)) return;
    for (std::size_t i = 0; i < opaque.size();) {
      Item& item = opaque[i];
      const float cover = InHierarchy(*item.transform, root) ? 0 : Cover(item.shape, item.transform->localToWorld(), eye, target);
      if (cover > 0) {
        item.fade = 1 - (1 - kFadedAlpha) * cover;
        faded.push_back(item);
        opaque[i] = opaque.back();
        opaque.pop_back();
      } else {
        ++i;
      }
    }
  }

 private:
  bool SightLine(Vec3 eye, Vec3& target, const Transform*& root) const;
  static bool InHierarchy(const Transform& t, const Transform* root);

  const GameObject* focus_ = nullptr;
};

}  // namespace gl
