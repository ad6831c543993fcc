#include "viewer/render_scale.h"

#include <algorithm>
#include <cmath>

namespace gl {

void RenderScale::SetLowest(float lowest) {
  lowest_ = std::clamp(lowest, 0.1f, kLowest);
  scale_ = std::max(scale_, lowest_);
}

void RenderScale::Fix(float scale) {
  scale_ = std::clamp(scale, kLowest, 1.0f);
  fixed_ = true;
}

void RenderScale::Record(double seconds) {
  if (fixed_) return;
  costs_[static_cast<std::size_t>(frames_)] = seconds;
  ++frames_;
  if (seconds > busy_) ++busyFrames_;
  if (seconds >= room_) allRoom_ = false;
  wait_ = std::max(0, wait_ - 1);
  if (frames_ < kWindow) return;
  // More than one frame in ten over: the tail is what the player sees stutter.
  if (busyFrames_ * 10 > kWindow && scale_ > lowest_ + 1e-4f) {
    // The middle frame's overload says how far to go: a frame at twice the mark wants
    // about half the pixels. A step at the least, whole steps only.
    std::nth_element(costs_.begin(), costs_.begin() + kWindow / 2, costs_.end());
    const double over = std::max(1.0, costs_[kWindow / 2] / busy_);
    const int steps = std::max(1, static_cast<int>(scale_ * (1 - std::sqrt(1 / over)) / kStep + 1e-4));
    scale_ = std::max(lowest_, scale_ - kStep * static_cast<float>(steps));
    // A rise that did not hold: the next one waits longer.
    riseWait_ = rose_ ? std::min(kLongestWait, riseWait_ * 2) : riseWait_;
    wait_ = riseWait_;
    rose_ = false;
  } else if (allRoom_ && wait_ == 0 && scale_ < 1.0f) {
    scale_ = std::min(1.0f, scale_ + kStep / 2);
    rose_ = true;
    wait_ = kWindow;
  } else if (busyFrames_ == 0 && rose_ && wait_ == 0) {
    // The rise held a while: the waits shorten again.
    riseWait_ = kWindow;
  }
  frames_ = 0;
  busyFrames_ = 0;
  allRoom_ = true;
}

}  // namespace gl
