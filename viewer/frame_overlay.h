#pragma once
// The frame-time overlay (F2): recent frame times, the rate, and the game clock, in the
// top left corner.
#include <array>

#include "platform/math.h"

namespace gl {

class Atlas;
class SpriteBatch;

class FrameOverlay {
 public:
  static constexpr std::size_t kHistory = 120;

  void Record(double frameSeconds, double workSeconds);
  void Toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }
  void Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas) const;

 private:
  struct Sample {
    float frame = 0;
    float work = 0;
  };
  std::array<Sample, kHistory> samples_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  bool shown_ = false;
};

}  // namespace gl
