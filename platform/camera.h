#pragma once
// A camera: field of view and clipping; the one tagged "MainCamera" renders the scene and
// turns screen points into world points and rays.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // The camera tagged "MainCamera" that is active and enabled, or null.
  static Camera* main();
  // Screen size in pixels used by the conversions (the window's, or 1080 x 1920 headless).
  static Vec2 screenSize();
  static void SetScreenSize(Vec2 size);

  // The world point at `depth` units in front of the camera under screen point (x, y).
  Vec3 ScreenToWorldPoint(Vec3 screenPointAndDepth) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screenPoint) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
