#include "hud/contact_mark.h"

#include <string_view>

#include "hero/player_controller.h"
#include "platform/box_collider.h"
#include "platform/time.h"

namespace gl {

namespace {

// Light enough that the swords stand out on their dark badge for a player who cannot tell
// red from green too (the tick is as light).
constexpr Color kDanger{1.0f, 0.62f, 0.56f, 1};
constexpr Color kSafe{0.5f, 1.0f, 0.55f, 1};
constexpr Color kGain{1.0f, 0.88f, 0.3f, 1};

void Write(TextMesh& label, std::string_view text, Color color) {
  if (label.text != text) label.text.assign(text);
  label.color = color;
}

}  // namespace

void ContactMark::Awake() {
  if (!label) label = gameObject().GetComponent<TextMesh>();
  rest_ = transform().localPosition();
}

void ContactMark::Update() {
  TextMesh* text = label.get();
  RunHazard* e = enemy.get();
  if (!text || !e) return;
  if (!box_) box_ = e->gameObject().GetComponent<BoxCollider>();
  const PlayerController* hero = PlayerController::inst;
  const bool armed = hero && hero->getWeapon;
  // Beaten: the hero's contact latched it while armed, or a thunder strike switched its
  // contact off.
  const BoxCollider* box = box_.get();
  const bool beaten = (e->latched() && armed) || (box && !box->enabled());
  if (!beaten) {
    if (age_ >= 0) transform().SetLocalPosition(rest_);
    age_ = -1;
    Write(*text, armed ? kBeatable : kNeedsWeapon, armed ? kSafe : kDanger);
    return;
  }
  if (age_ < 0) {
    age_ = 0;
    Write(*text, kBeaten, kGain);
  }
  age_ += Time::unscaledDeltaTime();
  const float f = age_ / popSeconds;
  text->color.a = f >= 1 ? 0.0f : (f < 0.4f ? 1.0f : (1 - f) / 0.6f);
  transform().SetLocalPosition(rest_ + Vec3{0, rise * std::min(f, 1.0f), 0});
}

void ContactMark::Fields(FieldVisitor& v) {
  Field(v, "label", label);
  Field(v, "enemy", enemy);
  Field(v, "rise", rise);
  Field(v, "popSeconds", popSeconds);
}

}  // namespace gl
