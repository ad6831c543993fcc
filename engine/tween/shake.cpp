#include "engine/tween/shake.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace gl {

namespace {

Vec3 RandomDirection() {
  // Uniform on the sphere: a uniform height and a uniform turn about the vertical.
  const float y = Random::Range(-1.0f, 1.0f);
  const float turn = Random::Range(0.0f, glm::two_pi<float>());
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {ring * std::cos(turn), y, ring * std::sin(turn)};
}

// `previous` reversed, then tipped by up to `randomness` degrees toward a random side.
Vec3 TurnedAround(Vec3 previous, float randomness) {
  const Vec3 back = -previous;
  Vec3 axis = glm::cross(previous, RandomDirection());
  if (glm::length(axis) < 1e-4f) axis = glm::cross(previous, std::fabs(previous.y) < 0.9f ? kUp : kRight);
  const float angle = glm::radians(Random::Range(-randomness, randomness));
  return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
}

}  // namespace

Shake::Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut)
    : segments_(SegmentCount(duration, vibrato)),
      strength_(strength),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

int Shake::SegmentCount(float duration, int vibrato) {
  // The small allowance keeps 10 x 0.3f at 3 rather than a float's 2.9999998.
  const double count = std::floor(static_cast<double>(vibrato) * duration + 1e-4);
  return count < 2 ? 2 : static_cast<int>(std::min(count, 1e9));
}

void Shake::NextSegment() {
  ++segment_;
  from_ = to_;
  if (segment_ >= segments_ - 1) {
    to_ = {0, 0, 0};  // the last segment comes home
    return;
  }
  direction_ = segment_ == 0 ? RandomDirection() : TurnedAround(direction_, randomness_);
  const float magnitude = fadeOut_ ? strength_ - strength_ * static_cast<float>(segment_) / segments_ : strength_;
  to_ = direction_ * magnitude;
}

Vec3 Shake::OffsetAt(float fraction) {
  if (fraction >= 1.0f) return {0, 0, 0};
  const double position = std::max(0.0f, fraction) * static_cast<double>(segments_);
  const int segment = std::min(static_cast<int>(position), segments_ - 1);
  while (segment_ < segment) NextSegment();
  const float along = static_cast<float>(position - segment_);
  return from_ + (to_ - from_) * along;
}

}  // namespace gl
