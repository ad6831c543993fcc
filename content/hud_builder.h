#pragma once
// The stage's screen: the option bar and panel, the start prompt, the level gauge and power
// gauges, the running score, the dark overlay, the failure screen with "retry", the clear
// screen with its tally, star and "next", and the developer's stage jump panel.
#include <string>

#include "content/scene_file.h"

namespace gl::content {

class HudBuilder {
 public:
  // The canvas "Canvas"; the director is at `director` (for the screens' controls).
  // With `barTarget` (the object the bar's strike sends jumping) the canvas has the timing bar.
  // `trackLength` is the run from the hero's start to the arena, in metres.
  static SceneNode& AddCanvas(SceneFile& scene, const SceneNode& director, int stage, const std::string& barTarget,
                              double trackLength);
};

}  // namespace gl::content
