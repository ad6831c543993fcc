#include "content/track_frame.h"

#include <cmath>

namespace gl::content {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A direction in the ground plane turned by a yaw (the engine's rotation about y).
Vec3 Turn(float x, float z, float yaw) {
  const float c = std::cos(yaw * kDegrees);
  const float s = std::sin(yaw * kDegrees);
  // Whole quarter turns come out exact, so that corners land on whole numbers.
  const auto clean = [](float v) { return std::abs(v) < 1e-6f ? 0.0f : v; };
  return {clean(x * c + z * s), 0, clean(-x * s + z * c)};
}
}  // namespace

TrackFrame::TrackFrame(const std::vector<Corner>& corners, int turned) {
  const float start = turned > 0 ? corners[static_cast<std::size_t>(turned - 1)].at : 0;
  segments_.push_back({start, Vec3{0, 0, -start}, 0});
  for (std::size_t i = static_cast<std::size_t>(turned); i < corners.size(); ++i) {
    const Segment& last = segments_.back();
    const Vec3 along = Turn(0, -(corners[i].at - last.start), last.yaw);
    // Before the turn the piece after a left corner heads to +x: the turn's inverse.
    const float yaw = last.yaw + (corners[i].left ? -90.0f : 90.0f);
    segments_.push_back({corners[i].at, last.origin + along, yaw});
  }
}

const TrackFrame::Segment& TrackFrame::SegmentAt(float s) const {
  std::size_t i = 0;
  while (i + 1 < segments_.size() && s >= segments_[i + 1].start) ++i;
  return segments_[i];
}

Vec3 TrackFrame::At(float s, float x, float y) const {
  const Segment& seg = SegmentAt(s);
  Vec3 p = seg.origin + Turn(x, -(s - seg.start), seg.yaw);
  p.y = y;
  return p;
}

float TrackFrame::Yaw(float s) const { return SegmentAt(s).yaw; }

}  // namespace gl::content
