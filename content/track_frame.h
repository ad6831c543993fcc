#pragma once
// Where a point of the run lies in the world at some moment of the stage. The hero always
// runs toward -z; a corner swings the track 90 degrees about the corner (+90 for a left
// turn) so that the piece after it lies straight ahead. Authored in "run coordinates" (s
// metres along the run, x to the side, y up), a point is placed:
//   - in the frame of the scene as loaded (no corner turned yet) for the track and
//     everything that turns with it;
//   - in the frame after all corners for what stays put while the track turns (the layout
//     rows of enemies and items, whose containers do not turn): there the run is the
//     straight line x = 0, z = -s;
//   - in the frame after the first k corners for rows placed when those have turned.
#include <vector>

#include "content/stage_description.h"
#include "platform/math.h"

namespace gl::content {

class TrackFrame {
 public:
  // The frame after `turned` of the corners have turned.
  TrackFrame(const std::vector<Corner>& corners, int turned);

  Vec3 At(float s, float x, float y = 0) const;
  // The yaw, in degrees, that turns an object authored along the run to the run at s.
  float Yaw(float s) const;

 private:
  struct Segment {
    float start = 0;  // s where it begins
    Vec3 origin{0, 0, 0};
    float yaw = 0;
  };
  const Segment& SegmentAt(float s) const;
  std::vector<Segment> segments_;
};

}  // namespace gl::content
