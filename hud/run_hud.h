#pragma once
// What the HUD adds over the run, read from the game and never written back: the level
// gauge's caption, a banner for each level reached and for fever, the run's progress from
// the start to the boss arena, and in the arena a gauge of the boss fight (the score
// draining into the power charge, then the boss's flight down the score track).
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class RunHud final : public Component {
 public:
  Ref<Text> levelText;          // the level gauge's caption
  Ref<GameObject> banner;       // the banner's object, shown for a moment
  Ref<Text> bannerText;
  Ref<GameObject> progressBar;  // the run's progress, hidden in the arena
  Ref<Image> progressFill;
  Ref<Transform> progressMark;  // slides along the bar with the hero
  float markFrom = 0, markTo = 0;  // the mark's canvas x at the start and at the arena
  float trackLength = 1;        // the run from the hero's start to the arena, in metres
  Ref<GameObject> bossGauge;    // the fight's gauge, shown in the arena
  Ref<Image> bossFill;
  Ref<Text> bossText;
  Ref<Text> chargeText;         // beside the score: where the drained score goes
  float bannerSeconds = 1.3f;

  // The run's progress from start to arena, 0 to 1, as last seen before the run ended.
  float progress() const { return progress_; }
  // The caption of the level gauge for a hero level (0 to 3) and whether fever is on.
  static const char* LevelCaption(int level, bool fever);
  // The fight's gauge from the charge's steps left and the boss's flight: the first half
  // fills as the score drains, the second as the boss flies toward the track's end.
  static float FightProgress(int scoreLeft, int scoreAtEntry, float flown, float trackEnd);

  void Start() override;
  void Update() override;

  void Fields(FieldVisitor& v) override;

 private:
  void ShowBanner(const char* text);
  void UpdateBanner(float dt);
  void UpdateProgress();
  void UpdateFight();

  float progress_ = 0;
  float startZ_ = 0;
  bool started_ = false;
  int level_ = 0;
  bool fever_ = false;
  float bannerAge_ = -1;
  // The fight, as seen from the arena's entry.
  bool inArena_ = false;
  int scoreAtEntry_ = 0;
  int lastScore_ = 0;
  bool launched_ = false;
  float bossStartZ_ = 0;
  float trackEnd_ = 0;
  float chargeAge_ = -1;
};

}  // namespace gl
