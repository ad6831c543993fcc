#include "viewer/view_frustum.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace gl {

ViewFrustum ViewFrustum::FromViewProjection(const Mat4& m) {
  // Each plane is a sum or difference of the matrix's rows (glm stores columns).
  const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  ViewFrustum f;
  f.planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& p : f.planes_) p /= std::max(glm::length(Vec3(p)), 1e-12f);
  return f;
}

bool ViewFrustum::SphereVisible(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

CameraMatrices CameraMatrices::Of(Vec3 eye, Quat rotation, float fieldOfView, float aspect, float nearClip,
                                  float farClip) {
  CameraMatrices m;
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(rotation);
  // The camera looks along its +z; GL's eye space looks along -z.
  m.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
  m.projection = glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
  m.viewProjection = m.projection * m.view;
  return m;
}

}  // namespace gl
