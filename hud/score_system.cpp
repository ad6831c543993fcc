/*
 * Keeps a running count and shows it. ScoreUp, DelScore and ResetScore change cnt and then call
 * Show, which rewrites the counter text and, on an active object, starts a routine that scales
 * text and icon up, waits, and scales them back.
 */
#include "hud/score_system.h"

#include <array>
#include <charconv>

#include "platform/tween.h"

namespace gl {

ScoreSystem* ScoreSystem::inst = nullptr;

namespace {
constexpr float kPulseHalf = 0.05f;
constexpr float kTextPeak = 1.2f;
}  // namespace

void ScoreSystem::Awake() {
  if (!inst) inst = this;
}

void ScoreSystem::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void ScoreSystem::ScoreUp() {
  ++cnt;
  Show();
}

void ScoreSystem::DelScore(int i) {
  // The count has no floor: taking 3 from 2 leaves -1, and that is what the counter shows.
  cnt -= i;
  Show();
}

void ScoreSystem::ResetScore() {
  cnt = 0;
  Show();
}

void ScoreSystem::Show() {
  if (Text* text = score.get()) {
    // Written in place: a hit in play must not reach the heap.
    std::array<char, 16> digits{};
    // An int32_t needs at most 11 characters, sign included, so 16 are enough and the error code
    // needs no check.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), cnt).ptr;
    text->text.assign(digits.data(), end);
  }
  // Every change pulses on its own; running pulses are left to overlap.
  if (gameObject().activeInHierarchy()) StartRoutine("TextEffect", TextEffect());
}

Routine ScoreSystem::TextEffect() {
  if (Text* text = score.get()) Tweens::Scale(text->transform(), kTextPeak, kPulseHalf);
  if (GameObject* icon = image.get()) Tweens::Scale(icon->transform(), largeSize, kPulseHalf);
  co_await Wait(kPulseHalf);
  // Both references are looked up again after the wait, since either object may have gone during
  // it.
  if (Text* text = score.get()) Tweens::Scale(text->transform(), 1, kPulseHalf);
  if (GameObject* icon = image.get()) Tweens::Scale(icon->transform(), normalSize, kPulseHalf);
}

void ScoreSystem::Fields(FieldVisitor& v) {
  Field(v, "score", score);
  Field(v, "image", image);
  Field(v, "largeSize", largeSize);
  Field(v, "normalSize", normalSize);
  Field(v, "cnt", cnt);
}

void ScoreSystem::Operations(OperationVisitor& v) {
  v.Operation("ScoreUp", [this] { ScoreUp(); });
  v.Operation("ResetScore", [this] { ResetScore(); });
  v.RoutineOp("TextEffect", [this] { return TextEffect(); });
}

}  // namespace gl
