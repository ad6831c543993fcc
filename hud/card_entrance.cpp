#include "hud/card_entrance.h"

#include <algorithm>

#include "platform/time.h"

namespace gl {

float CardEntrance::AlphaAt(float age) const {
  if (age < delay) return 0;
  return alpha * std::clamp((age - delay) / std::max(seconds, 0.001f), 0.0f, 1.0f);
}

float CardEntrance::OffsetAt(float age) const {
  const float f = std::clamp((age - delay) / std::max(seconds, 0.001f), 0.0f, 1.0f);
  const float ease = 1 - (1 - f) * (1 - f);
  return drop * (1 - ease);
}

void CardEntrance::Awake() {
  if (!group) group = gameObject().GetComponent<CanvasGroup>();
  rest_ = transform().localPosition();
  Apply();
}

void CardEntrance::OnEnable() {
  age_ = 0;
  wasUp_ = Up();
  Apply();
}

bool CardEntrance::Up() const {
  // A screen with a canvas of its own goes up when that canvas is switched on.
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  return gameObject().activeInHierarchy() && (!canvas || canvas->enabled());
}

void CardEntrance::Update() {
  const bool up = Up();
  if (up && !wasUp_) age_ = 0;
  wasUp_ = up;
  // Real time: a card must come in even while the game's clock stands still.
  if (up) age_ += Time::unscaledDeltaTime();
  else age_ = 0;
  Apply();
}

void CardEntrance::Apply() {
  if (CanvasGroup* g = group.get()) g->alpha = wasUp_ ? AlphaAt(age_) : 0.0f;
  transform().SetLocalPosition(rest_ - Vec3{0, wasUp_ ? OffsetAt(age_) : drop, 0});
}

void CardEntrance::Fields(FieldVisitor& v) {
  Field(v, "group", group);
  Field(v, "delay", delay);
  Field(v, "seconds", seconds);
  Field(v, "drop", drop);
  Field(v, "alpha", alpha);
}

}  // namespace gl
