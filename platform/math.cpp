#include "platform/math.h"

#include <cmath>

#include "platform/float_trig.h"

namespace gl {

namespace {
// glm::angleAxis with the game's own sine and cosine (the same bits in every build).
Quat AngleAxis(float radians, Vec3 axis) {
  float s, c;
  FloatSinCos(radians * 0.5f, &s, &c);
  return Quat(c, axis * s);
}
}  // namespace

Quat EulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = AngleAxis(r.x, kRight);
  const Quat qy = AngleAxis(r.y, kUp);
  const Quat qz = AngleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  return w;
}
}  // namespace

Vec3 QuatToEuler(Quat q) {
  // Inverse of qy * qx * qz: read x from the rotated forward's height, then y and z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Column-major: m[col][row]. R = Ry * Rx * Rz.
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.999999f) {
    x = FloatAsin(sx);
    y = FloatAtan2(m[2][0], m[2][2]);
    z = FloatAtan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold z into y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = FloatAtan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return kIdentity;
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
  if (glm::length(r) < 1e-6f) r = kRight;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace gl
