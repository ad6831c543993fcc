/*
 * Climbs two counters on screen in small steps spread over frames. FinScore starts ScoreMath,
 * which raises cnt by the hero's power, reveals the multiplier label, then raises _cnt by cnt
 * times the multiplier. Each step goes through ScoreUp or _ScoreUp, so the text is written and a
 * pulse started at every point. The final target is taken from cnt only after the base count has
 * finished, so the two loops must stay in this order.
 */
#include "hud/master_score_system.h"

#include <array>
#include <charconv>
#include <locale>
#include <stdexcept>

#include "hero/player_controller.h"
#include "platform/number_text.h"
#include "platform/tween.h"
#include "stage/run_control.h"
#include "stage/stage.h"

namespace gl {

MasterScoreSystem* MasterScoreSystem::inst = nullptr;

namespace {

// Seconds up to the peak and again back down, so a whole pulse lasts 0.1 s.
constexpr float kPulseHalf = 0.05f;
constexpr float kTextPeak = 1.2f;
// A wait this small resumes on the next frame, so the counters climb two a frame.
constexpr double kTick = 0.00001;
constexpr double kBeat = 0.3;

// Sixteen characters hold any 32-bit int with its sign (at most 11), so the conversion cannot run
// out of room.
void ShowCount(const Ref<Text>& label, int value) {
  Text* text = label.get();
  if (!text) return;
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text->text.assign(digits.data(), end);
}

float HeroPower() {
  const PlayerController* hero = PlayerController::inst;
  return hero ? hero->power : 0;
}

// Without a run the multiplier is 1, which leaves the base count unchanged.
float Multiplier() {
  const RunControl* run = Stage::run();
  return run ? run->GetPoint() : 1;
}

}  // namespace

void MasterScoreSystem::Awake() {
  if (!inst) inst = this;
}

void MasterScoreSystem::OnDestroy() {
  // Only the registered tally clears the pointer; destroying a second one leaves the first in
  // place.
  if (inst == this) inst = nullptr;
}

void MasterScoreSystem::ScoreUp() {
  ++cnt;
  Show();
}

void MasterScoreSystem::_ScoreUp() {
  ++_cnt;
  _Show();
}

// There is no floor: taking more than the count holds leaves it negative, and it is shown with its
// minus sign.
void MasterScoreSystem::DelScore(int i) {
  cnt -= i;
  Show();
}

void MasterScoreSystem::ResetScore() {
  cnt = 0;
  Show();
}

void MasterScoreSystem::FinScore() { StartRoutine("ScoreMath"); }

void MasterScoreSystem::Show() {
  ShowCount(score, cnt);
  // The text is written even while the object is inactive; only the pulse is skipped.
  if (gameObject().activeInHierarchy()) StartRoutine("TextEffect", TextEffect());
}

void MasterScoreSystem::_Show() {
  ShowCount(finalScore, _cnt);
  if (gameObject().activeInHierarchy()) StartRoutine("_TextEffect", _TextEffect());
}

Routine MasterScoreSystem::TextEffect() {
  if (Text* text = score.get()) Tweens::Scale(text->transform(), kTextPeak, kPulseHalf);
  if (GameObject* icon = image.get()) Tweens::Scale(icon->transform(), largeSize, kPulseHalf);
  co_await Wait(kPulseHalf);
  // The references are looked up again after the wait instead of being held across it, since
  // either object may be gone by then.
  if (Text* text = score.get()) Tweens::Scale(text->transform(), 1, kPulseHalf);
  if (GameObject* icon = image.get()) Tweens::Scale(icon->transform(), normalSize, kPulseHalf);
}

Routine MasterScoreSystem::_TextEffect() {
  if (Text* text = finalScore.get()) Tweens::Scale(text->transform(), kTextPeak, kPulseHalf);
  co_await Wait(kPulseHalf);
  if (Text* text = finalScore.get()) Tweens::Scale(text->transform(), 1, kPulseHalf);
}

// Each pass adds two points, so an odd target ends one higher: power 5 gives passes 0, 1 and 2,
// which is 6 points.
Routine MasterScoreSystem::ScoreMath() {
  // The power is read again on every pass.
  for (int i = 0; static_cast<float>(i) < HeroPower() * 0.5f; ++i) {
    ScoreUp();
    ScoreUp();
    co_await Wait(kTick);
  }
  co_await Wait(kBeat);
  if (Text* label = bae.get()) {
    // The text is set before the label is activated, so it never appears with its old content.
    label->text = MultiplierLabel(Multiplier(), LocaleSeparator());
    label->gameObject().SetActive(true);
  }
  co_await Wait(kBeat);
  // Fixed once before the loop and based on the whole of cnt, including points it held before the
  // tally: a count of 6 at 1.5 gives 9.
  const float final = static_cast<float>(cnt) * Multiplier();
  for (int i = 0; static_cast<float>(i) < final * 0.5f; ++i) {
    _ScoreUp();
    _ScoreUp();
    co_await Wait(kTick);
  }
}

std::string MasterScoreSystem::MultiplierLabel(float point, char separator) {
  return "x" + NumberText(point, separator);
}

// Worked out on the first call and kept, so a later change of locale is not picked up.
char MasterScoreSystem::LocaleSeparator() {
  // The numeric conventions of the user's environment; an unknown or missing locale reads
  // as the plain one.
  static const char separator = [] {
    try {
      return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
      return '.';
    }
  }();
  return separator;
}

void MasterScoreSystem::Fields(FieldVisitor& v) {
  Field(v, "score", score);
  Field(v, "bae", bae);
  Field(v, "finalScore", finalScore);
  Field(v, "image", image);
  Field(v, "largeSize", largeSize);
  Field(v, "normalSize", normalSize);
  Field(v, "cnt", cnt);
  Field(v, "_cnt", _cnt);
}

void MasterScoreSystem::Operations(OperationVisitor& v) {
  v.Operation("ScoreUp", [this] { ScoreUp(); });
  v.Operation("_ScoreUp", [this] { _ScoreUp(); });
  v.Operation("ResetScore", [this] { ResetScore(); });
  v.Operation("FinScore", [this] { FinScore(); });
  v.RoutineOp("TextEffect", [this] { return TextEffect(); });
  v.RoutineOp("_TextEffect", [this] { return _TextEffect(); });
  v.RoutineOp("ScoreMath", [this] { return ScoreMath(); });
}

}  // namespace gl
