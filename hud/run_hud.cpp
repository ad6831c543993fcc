/*
 * Compares the game with what was seen on the previous frame and turns the differences into
 * banners, captions and gauges. Update checks level and fever before storing them, and runs
 * UpdateBanner after any ShowBanner, so a new banner is scaled and faded from its first frame.
 * UpdateProgress measures from the hero's position on the first frame it finds one. UpdateFight
 * stays idle until the arena is entered, then fixes the score at entry and, at launch, the boss's
 * start, as the bases of its gauge.
 */
#include "hud/run_hud.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "hero/player_controller.h"
#include "hud/score_system.h"
#include "platform/number_text.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "stage/boss_arena.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

namespace {

constexpr float kBannerPop = 0.15f;     // the banner's grow-in
constexpr float kBannerFade = 0.3f;     // and its fade at the end
constexpr float kChargeSeconds = 1.2f;  // how long the charge caption stays after a drain

// Compares first, so an unchanged caption is not rewritten every frame.
void Assign(Text& text, std::string_view value) {
  if (text.text != value) text.text.assign(value);
}

void SetActive(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

// Fever hides the level. Captions count from one while hero levels count from zero, so level 2
// reads "Lv 3".
const char* RunHud::LevelCaption(int level, bool fever) {
  if (fever) return "FEVER";
  switch (std::clamp(level, 0, 3)) {
    case 0: return "Lv 1";
    case 1: return "Lv 2";
    case 2: return "Lv 3";
    default: return "Lv MAX";
  }
}

float RunHud::FightProgress(int scoreLeft, int scoreAtEntry, float flown, float trackEnd) {
  const float charged = scoreAtEntry > 0 ? 1.0f - std::clamp(static_cast<float>(scoreLeft) / scoreAtEntry, 0.0f, 1.0f) : 1.0f;
  const float flight = trackEnd > 0 ? std::clamp(flown / trackEnd, 0.0f, 1.0f) : 0.0f;
  return 0.5f * charged + 0.5f * flight;
}

void RunHud::Start() {
  // Room for the longest caption each text gets, so that the run never allocates for them.
  for (const Ref<Text>& t : {levelText, bannerText, bossText})
    if (Text* text = t.get()) text->text.reserve(48);
  SetActive(banner, false);
  SetActive(bossGauge, false);
  if (Text* t = chargeText.get()) t->color.a = 0;
}

void RunHud::Update() {
  const PlayerController* hero = PlayerController::inst;
  if (!hero) return;
  const float dt = Time::unscaledDeltaTime();
  const bool fever = hero->feverCheck;
  // A level gained during fever gets no banner, then or later, because level_ is stored below all
  // the same. A jump of several levels announces just the highest.
  if (hero->level > level_ && !fever) {
    static constexpr std::array<const char*, 4> kReached{"", "Level 2!", "Level 3!", "Level MAX!"};
    ShowBanner(kReached[static_cast<std::size_t>(std::clamp(hero->level, 1, 3))]);
  }
  if (fever && !fever_) ShowBanner("FEVER!");
  // Stored only after both checks above; any earlier and no change would be seen.
  level_ = hero->level;
  fever_ = fever;
  if (Text* t = levelText.get()) Assign(*t, LevelCaption(hero->level, fever));
  UpdateBanner(dt);
  UpdateProgress();
  UpdateFight();
}

void RunHud::ShowBanner(const char* text) {
  if (Text* t = bannerText.get()) Assign(*t, text);
  SetActive(banner, true);
  // Starting from zero again lets a new banner take over from one still showing.
  bannerAge_ = 0;
}

void RunHud::UpdateBanner(float dt) {
  GameObject* b = banner.get();
  // A negative age means no banner is running.
  if (!b || bannerAge_ < 0) return;
  bannerAge_ += dt;
  if (bannerAge_ >= bannerSeconds) {
    bannerAge_ = -1;
    b->SetActive(false);
    return;
  }
  // The banner starts at 1.35 times its size and settles to 1; halfway through the pop it is at
  // 1.175.
  const float grow = std::min(bannerAge_ / kBannerPop, 1.0f);
  const float s = 1.35f - 0.35f * grow;
  b->transform().SetLocalScale({s, s, 1});
  // Stays at 1 until the last 0.3 s: with a 1.3 s banner, the alpha is 0.5 at 1.15 s.
  const float fade = std::clamp((bannerSeconds - bannerAge_) / kBannerFade, 0.0f, 1.0f);
  if (Text* t = bannerText.get()) t->color.a = fade;
  if (Image* back = b->GetComponent<Image>()) back->color.a = 0.75f * fade;
}

void RunHud::UpdateProgress() {
  const StageContext* director = Stage::context();
  const GameObject* root = director ? director->player.get() : nullptr;
  if (!root) return;
  const float z = root->transform().position().z;
  // The first position seen becomes the start line for the whole run.
  if (!started_) {
    started_ = true;
    startZ_ = z;
  }
  // Once the run is lost the hero is thrown back: the progress stays where the hit was.
  const bool lost = director->failCanvas && director->failCanvas->activeSelf();
  // The hero runs toward lower z, hence start minus current: from 10 to -40 on a track of 200 is
  // 0.25. The floor of 1 keeps a zero length from dividing.
  if (!lost) progress_ = std::clamp((startZ_ - z) / std::max(trackLength, 1.0f), 0.0f, 1.0f);
  if (Image* fill = progressFill.get()) fill->fillAmount = progress_;
  if (Transform* mark = progressMark.get()) {
    Vec3 p = mark->position();
    // Only x moves; the mark keeps its own height and depth.
    p.x = markFrom + (markTo - markFrom) * progress_;
    mark->SetPosition(p);
  }
}

void RunHud::UpdateFight() {
  const BossArena* arena = BossArena::Current();
  const ScoreSystem* score = ScoreSystem::inst;
  if (!arena || !arena->entered()) return;
  const int now = score ? score->GetScore() : 0;
  // Runs once, on the first frame in the arena. lastScore_ starts at the current score so that
  // this frame does not count as a drain.
  if (!inArena_) {
    inArena_ = true;
    scoreAtEntry_ = now;
    lastScore_ = now;
    SetActive(progressBar, false);
    SetActive(bossGauge, true);
  }
  // The score's drain into the charge, said beside the score while it runs.
  if (Text* t = chargeText.get()) {
    // Every drop restarts the clock, so the caption holds through a steady drain and goes 1.2 s
    // after the last drop, fading over the final 0.3 s.
    if (now < lastScore_) chargeAge_ = 0;
    if (chargeAge_ >= 0) {
      chargeAge_ += Time::unscaledDeltaTime();
      t->color.a = std::clamp((kChargeSeconds - chargeAge_) / 0.3f, 0.0f, 1.0f);
      if (chargeAge_ >= kChargeSeconds) chargeAge_ = -1;
    }
  }
  lastScore_ = now;
  const Rigidbody* boss = arena->trackedBody();
  // The boss counts as launched once its body stops being kinematic. This is latched, so the start
  // point is not taken again if the body later turns kinematic.
  if (boss && !launched_ && !boss->isKinematic()) {
    launched_ = true;
    bossStartZ_ = boss->transform().position().z;
    // The score track is laid at the entry: its farthest block is the flight's end.
    trackEnd_ = arena->ScoreTrackReach(bossStartZ_);
  }
  // Distance along z in either direction; zero before launch, which keeps the gauge's second half
  // empty.
  const float flown = launched_ && boss ? std::fabs(boss->transform().position().z - bossStartZ_) : 0.0f;
  if (Image* fill = bossFill.get()) fill->fillAmount = FightProgress(std::max(now, 0), scoreAtEntry_, flown, trackEnd_);
  if (Text* t = bossText.get()) {
    if (!launched_) {
      Assign(*t, now > 0 ? "Charging power" : "Finisher!");
    } else {
      // The multiplier the boss has reached so far.
      std::array<char, 40> buffer{};
      const std::string_view lead = "Boss flight  x";
      std::copy(lead.begin(), lead.end(), buffer.begin());
      // The lead takes 14 of the 40 characters, leaving 26 for the number.
      const int n = WriteNumberText(Stage::run() ? Stage::run()->GetPoint() : 1,
                                    std::span(buffer).subspan(lead.size()));
      Assign(*t, std::string_view(buffer.data(), lead.size() + static_cast<std::size_t>(n)));
    }
  }
}

void RunHud::Fields(FieldVisitor& v) {
  Field(v, "levelText", levelText);
  Field(v, "banner", banner);
  Field(v, "bannerText", bannerText);
  Field(v, "progressBar", progressBar);
  Field(v, "progressFill", progressFill);
  Field(v, "progressMark", progressMark);
  Field(v, "markFrom", markFrom);
  Field(v, "markTo", markTo);
  Field(v, "trackLength", trackLength);
  Field(v, "bossGauge", bossGauge);
  Field(v, "bossFill", bossFill);
  Field(v, "bossText", bossText);
  Field(v, "chargeText", chargeText);
  Field(v, "bannerSeconds", bannerSeconds);
}

}  // namespace gl
