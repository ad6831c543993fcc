#pragma once
// The path of a position shake: linear segments about the start, each heading the previous
// one's way turned by 180 degrees plus or minus up to `randomness`, ending back at the start.
// Directions are drawn from gl::Random as the shake reaches each segment, so a shake of any
// length needs no storage beyond this value.
#include "platform/math.h"

namespace gl {

class Shake {
 public:
  Shake() = default;
  Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut);

  // max(2, floor(vibrato * duration)).
  static int SegmentCount(float duration, int vibrato);

  // The offset from the start at `fraction` of the shake (0 to 1); fractions only move on.
  Vec3 OffsetAt(float fraction);
  int segments() const { return segments_; }

 private:
  // Moves on to the next segment: draws its direction and its end offset.
  void NextSegment();

  int segments_ = 2;
  float strength_ = 0;
  float randomness_ = 0;
  bool fadeOut_ = true;
  int segment_ = -1;  // the segment whose ends are from_ and to_
  Vec3 direction_{0, 0, 0};
  Vec3 from_{0, 0, 0};
  Vec3 to_{0, 0, 0};
};

}  // namespace gl
