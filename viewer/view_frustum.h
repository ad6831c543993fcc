#pragma once
// The camera's view as the renderer uses it: view and projection matrices from a camera
// transform (the camera looks along its +z), and the six planes of its frustum for
// culling bounding spheres.
#include <array>

#include "platform/math.h"

namespace gl {

class ViewFrustum {
 public:
  // Planes from a view-projection matrix (the clip-space box), each pointing inwards.
  static ViewFrustum FromViewProjection(const Mat4& viewProjection);
  // Whether any of the sphere may be seen.
  bool SphereVisible(Vec3 centre, float radius) const;
  const std::array<Vec4, 6>& planes() const { return planes_; }

 private:
  std::array<Vec4, 6> planes_{};
};

// The matrices of a camera at `eye` turned by `rotation`.
struct CameraMatrices {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  static CameraMatrices Of(Vec3 eye, Quat rotation, float fieldOfView, float aspect, float nearClip, float farClip);
};

}  // namespace gl
