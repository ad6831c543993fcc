#pragma once
// What a player hears of the boss fight, told at the moments the picture shows them: each
// hit the boss takes while it stands (every hit signal of the hero's finisher, and the
// blast that launches it) and its fall onto the score track. It only reads the fight: the
// listed operations are the arena's sound sources, so the headless run hears the same
// moments as the window, on the same frames.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/operation_call.h"

namespace gl {

class BossCues final : public Component {
 public:
  using Cue = OperationCall;

  // The boss has landed when its tracked body, coming down at kFallingSpeed or more, is
  // thrown back up by kLandingStop or more within one frame: in the air a frame changes
  // its fall by a sixth of a metre a second, a body striking the track by ten times that.
  static constexpr float kFallingSpeed = 0.5f;
  static constexpr float kLandingStop = 1.5f;

  // A rain of hits (the Thor's strikes come every 0.03 s) is heard as blows this far apart
  // at the closest, each one whole, rather than a pile of them cut into a buzz.
  static constexpr float kHitGap = 0.08f;

  std::vector<Cue> hit;
  std::vector<Cue> fall;

  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  uint32_t signals_ = 0;  // the finisher's hit signals heard so far
  double hitAt_ = -1e9;   // game time of the last blow heard
  bool launched_ = false;
  bool fallen_ = false;
  float lastRise_ = 0;  // the tracked body's upward speed in the last frame
};

}  // namespace gl
