/*
 * Polls the hero's power each frame, writes it over the head and turns any difference from the
 * previous frame's whole number into a popup. pops_ holds the state of the labels in popups,
 * matched by index, and next_ walks round them as a ring. Update calls Show before Place, so a new
 * change gets its position and alpha in the same frame. Popups age by unscaled time, so a change
 * of time scale does not stretch them.
 */
#include "hud/power_badge.h"

#include <charconv>
#include <cmath>

#include "hero/player_controller.h"
#include "platform/time.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

namespace {

constexpr Color kGain{0.45f, 1.0f, 0.5f, 1};
constexpr Color kLoss{1.0f, 0.42f, 0.36f, 1};

void WriteInt(TextMesh& label, int value) {
  std::array<char, 16> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  if (label.text != text) label.text.assign(text);
}

}  // namespace

int PowerBadge::Shown(float power) { return static_cast<int>(std::lround(power)); }

// to_chars writes a minus but no plus, so the plus is added by hand; zero reads "+0". The result
// points into `out` and is valid only as long as that buffer.
std::string_view PowerBadge::ChangeText(int delta, std::array<char, 16>& out) {
  char* p = out.data();
  if (delta >= 0) *p++ = '+';
  p = std::to_chars(p, out.data() + out.size(), delta).ptr;
  return {out.data(), static_cast<std::size_t>(p - out.data())};
}

void PowerBadge::Start() {
  // Show and Place use one index for both lists, so popups must keep its length after this.
  pops_.assign(popups.size(), Pop{});
  for (const Ref<TextMesh>& p : popups)
    if (TextMesh* label = p.get()) label->color.a = 0;
}

void PowerBadge::Update() {
  const PlayerController* hero = PlayerController::inst;
  TextMesh* label = number.get();
  if (!hero || !label) return;
  // Once the run is lost the failure card tells the story; the number goes.
  const StageContext* stage = Stage::context();
  const bool lost = stage && stage->failCanvas && stage->failCanvas->activeSelf();
  const bool shown = hero->gameObject().activeInHierarchy() && !lost;
  // Hidden by alpha only, so the text and position stay current for when it shows again.
  label->color.a = shown ? 1.0f : 0.0f;
  const int now = Shown(hero->power);
  // The first frame only takes the hero's starting power: it is no change.
  if (!seen_) {
    seen_ = true;
    shown_ = now;
  }
  if (now != shown_) {
    // The difference is between rounded values, so popups agree with the number: 3.4 to 3.6 pops
    // "+1", 3.6 to 4.4 nothing.
    Show(now - shown_);
    shown_ = now;
  }
  WriteInt(*label, now);
  const Transform& t = hero->transform();
  // The size is taken without its sign and floored at 0.5 below, so the number stays at least half
  // of `height` above a shrunken hero.
  const float scale = std::fabs(t.lossyScale().y);
  const Vec3 head = t.position() + Vec3{0, height * std::max(scale, 0.5f), 0};
  label->transform().SetPosition(head);
  Place(head, Time::unscaledDeltaTime());
}

void PowerBadge::Show(int delta) {
  // With no popups, the modulo below would divide by zero.
  if (pops_.empty()) return;
  // A drain or a burst of kills reads as one growing change, not a column of ones.
  const std::size_t last = (next_ + pops_.size() - 1) % pops_.size();
  Pop* pop = &pops_[last];
  const bool merge = pop->age >= 0 && pop->age < mergeSeconds && (pop->delta > 0) == (delta > 0);
  if (merge) {
    pop->delta += delta;
    // Restarting the age keeps the popup up while changes go on; the merge window counts from the
    // latest one.
    pop->age = 0;
  } else {
    // The next slot in the ring is taken even if it is still showing, which cuts the oldest change
    // short.
    pop = &pops_[next_];
    next_ = (next_ + 1) % pops_.size();
    *pop = Pop{0, delta, (next_ % 2 == 0 ? 0.55f : -0.55f)};
  }
  if (TextMesh* label = popups[pop - pops_.data()].get()) {
    std::array<char, 16> buffer{};
    label->text.assign(ChangeText(pop->delta, buffer));
    label->color = pop->delta >= 0 ? kGain : kLoss;
  }
}

void PowerBadge::Place(Vec3 head, float dt) {
  for (std::size_t i = 0; i < pops_.size(); ++i) {
    Pop& pop = pops_[i];
    TextMesh* label = popups[i].get();
    if (pop.age < 0 || !label) continue;
    pop.age += dt;
    const float f = pop.age / popSeconds;
    if (f >= 1) {
      // A negative age marks the slot as free, so it is skipped until Show uses it again.
      pop.age = -1;
      label->color.a = 0;
      continue;
    }
    // Up fast, then easing; fully there for the first half, then fading.
    const float up = rise * (1 - (1 - f) * (1 - f));
    label->transform().SetPosition(head + Vec3{pop.side, 0.45f + up, 0});
    // With f at 0.75 the alpha is 0.5.
    label->color.a = f < 0.5f ? 1.0f : 1.0f - (f - 0.5f) * 2;
  }
}

void PowerBadge::Fields(FieldVisitor& v) {
  Field(v, "number", number);
  Field(v, "popups", popups);
  Field(v, "height", height);
  Field(v, "rise", rise);
  Field(v, "popSeconds", popSeconds);
  Field(v, "mergeSeconds", mergeSeconds);
}

}  // namespace gl
