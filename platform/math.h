#pragma once
// Vectors, rotations and colours as the game uses them. Rotations follow the usual
// engine convention: Euler angles in degrees, applied about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  Vec4 vec() const { return {r, g, b, a}; }
  static Color From(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

// Euler angles (degrees, z then x then y) to a rotation.
Quat EulerToQuat(Vec3 degrees);
// A rotation to Euler angles in degrees, each in [0, 360).
Vec3 QuatToEuler(Quat q);
// The rotation whose forward (+z) axis points along `forward`, keeping `up` as close as it can.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Colour interpolation with the factor clamped to [0, 1].
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace gl
