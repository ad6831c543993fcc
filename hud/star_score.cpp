/*
 * Multiplies power by multiplier once, in Start, and runs the star's fill to the result; without a
 * hero the product is 0, without a director the multiplier is 1.
 */
#include "hud/star_score.h"

#include <algorithm>

#include "director/main_system.h"
#include "hero/player_controller.h"
#include "platform/tween.h"

namespace gl {

namespace {
constexpr float kFillPerPoint = 0.0033f;
constexpr float kFillSeconds = 2.5f;
}  // namespace

void StarScore::Start() {
  const float power = PlayerController::inst ? PlayerController::inst->power : 0;
  const float point = MainSystem::inst ? MainSystem::inst->GetPoint() : 1;
  score = power * point;
  // 150 gives 0.495; 400 would give 1.32 and is capped at 1.
  fill = std::min(score * kFillPerPoint, 1.0f);
  if (Image* image = star.get()) Tweens::FillAmount(*image, fill, kFillSeconds);
}

void StarScore::Fields(FieldVisitor& v) {
  Field(v, "star", star);
  Field(v, "score", score);
  Field(v, "fill", fill);
}

}  // namespace gl
