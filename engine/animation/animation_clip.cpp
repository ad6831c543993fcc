#include "platform/animation_clip.h"

#include <cmath>

namespace gl {

namespace {

// The segment of `keys` that holds `time` and how far into it `time` lies, eased as asked.
// Clamped to the first and last key.
template <class Key>
std::size_t Segment(const std::vector<Key>& keys, float time, Interpolation interpolation, float& u) {
  u = 0;
  if (time <= keys.front().time) return 0;
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  if (i + 1 == keys.size()) return i;
  const float span = keys[i + 1].time - keys[i].time;
  u = span > 0 ? (time - keys[i].time) / span : 1.0f;
  if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
  return i;
}

}  // namespace

Vec3 SampleVec3(const std::vector<Vec3Key>& keys, float time, Interpolation interpolation, Vec3 fallback) {
  if (keys.empty()) return fallback;
  float u = 0;
  const std::size_t i = Segment(keys, time, interpolation, u);
  if (u <= 0) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * u;
}

Quat SampleQuat(const std::vector<QuatKey>& keys, float time, Interpolation interpolation, Quat fallback) {
  if (keys.empty()) return fallback;
  float u = 0;
  const std::size_t i = Segment(keys, time, interpolation, u);
  if (u <= 0) return keys[i].value;
  return glm::slerp(keys[i].value, keys[i + 1].value, u);
}

Quat BlendNear(const Quat& a, const Quat& b, float t) {
  // cos of half the widest turn blended linearly (40 degrees)
  constexpr float kNear = 0.9397f;
  const float d = glm::dot(a, b);
  if (std::fabs(d) < kNear) return glm::slerp(a, b, t);
  // The short way round, as the arc goes.
  const Quat to = d < 0 ? -b : b;
  return glm::normalize(a + (to - a) * t);
}

Quat SampleQuatNear(const std::vector<QuatKey>& keys, float time, Interpolation interpolation, const Quat& fallback) {
  if (keys.empty()) return fallback;
  float u = 0;
  const std::size_t i = Segment(keys, time, interpolation, u);
  if (u <= 0) return keys[i].value;
  return BlendNear(keys[i].value, keys[i + 1].value, u);
}

}  // namespace gl
