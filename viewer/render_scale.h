#pragma once
// How much of the screen's resolution the 3D passes draw at, adapted to what frames cost.
// A frame that takes longer than `busy` (more than one in ten of a window of frames) draws
// the scene at one step less, down to kLowest, and at more steps at once when the window's
// middle frame is far over (the pixels cut as the overload asks, with the scale's square); a window of frames all under `room` takes it half a step back
// up. A rise that was followed by a fall waits twice as long before it tries again, so
// that a machine at its edge does not see-saw. The UI is always drawn at full resolution.
#include <array>
#include <cstddef>

namespace gl {

class RenderScale {
 public:
  static constexpr float kLowest = 0.6f;
  static constexpr float kStep = 0.1f;
  static constexpr int kWindow = 20;        // frames judged together
  static constexpr int kLongestWait = 640;  // frames, at most, between a fall and a new rise

  // The window's defaults judge a frame's own work: over 14 ms is busy, under 10 ms has room.
  explicit RenderScale(double busySeconds = 0.014, double roomSeconds = 0.010)
      : busy_(busySeconds), room_(roomSeconds) {}

  // A floor under kLowest, for a frame that has more to give up than its 3D passes' pixels
  // (the page's drawing buffer on a high-density screen): from kLowest down to it, the
  // caller shrinks the rest. Never above kLowest, never under a tenth.
  void SetLowest(float lowest);
  float lowest() const { return lowest_; }

  // Frame after frame, what the frame cost (work or the interval between frames).
  void Record(double seconds);
  float scale() const { return scale_; }
  // Held at one scale (screenshots, or a person's choice): Record changes nothing.
  void Fix(float scale);

 private:
  double busy_;
  double room_;
  float lowest_ = kLowest;
  float scale_ = 1.0f;
  bool fixed_ = false;
  int frames_ = 0;    // in the current window
  std::array<double, kWindow> costs_{};
  int busyFrames_ = 0;
  bool allRoom_ = true;
  int wait_ = 0;        // windows' worth of frames until the next rise may come
  int riseWait_ = kWindow;
  bool rose_ = false;   // the last change was a rise
};

}  // namespace gl
