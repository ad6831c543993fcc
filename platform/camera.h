#pragma once
// A camera: a perspective view along its transform's forward (+z). The active, enabled
// camera whose object is tagged "MainCamera" renders the scene and turns screen points into
// world points and rays. Screen points are pixels with the origin at the bottom left.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Screen size in pixels used by the conversions (the window's, or 1080 x 1920 headless).
  static Vec2 screenSize();
  static void SetScreenSize(Vec2 size);
  static constexpr Vec2 kHeadlessScreen{1080, 1920};

  float aspect() const;
  // The world point at z = depth units in front of the camera under screen point (x, y).
  Vec3 ScreenToWorldPoint(Vec3 screenPointAndDepth) const;
  // The screen point (x, y) of a world point, with z its depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(Vec2 screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
