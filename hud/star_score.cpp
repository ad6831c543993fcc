/*
 * Takes the hero's power and the multiplier once, when the star starts, and animates the gauge to
 * the resulting fill; later changes to either do not move it.
 */
#include "hud/star_score.h"

#include <algorithm>

#include "hero/player_controller.h"
#include "platform/tween.h"
#include "stage/run_control.h"
#include "stage/stage.h"

namespace gl {

namespace {
constexpr float kFillPerPoint = 0.0033f;
constexpr float kFillSeconds = 2.5f;
}  // namespace

void StarScore::Start() {
  const float power = PlayerController::inst ? PlayerController::inst->power : 0;
  const float point = Stage::run() ? Stage::run()->GetPoint() : 1;
  score = power * point;
  // A power of 40 at multiplier 2 gives 80 and a fill of 0.264; 400 would give 1.32 and is capped
  // at 1.
  fill = std::min(score * kFillPerPoint, 1.0f);
  if (Image* image = star.get()) Tweens::FillAmount(*image, fill, kFillSeconds);
}

void StarScore::Fields(FieldVisitor& v) {
  Field(v, "star", star);
  Field(v, "score", score);
  Field(v, "fill", fill);
}

}  // namespace gl
