#pragma once
// What is known of the stage being played, read from the game's single instances as it goes:
// the result line that play --headless prints for an ended stage, and the browser's page logs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "boss/boss_holding_system.h"
#include "director/main_system.h"
#include "director/slider_system.h"
#include "engine/engine.h"
#include "hero/player_controller.h"
#include "hud/master_score_system.h"
#include "hud/score_system.h"
#include "hud/star_score.h"
#include "platform/game_object.h"

namespace gl::app {

inline constexpr const char* kHeroNames[] = {"Thor", "Lover", "Berserker", "Cowboy", "Musle"};

// The number of a multiplier label ("x2.5", or "x2,5" where the region writes a comma).
inline float PrintedMultiplier(std::string label) {
  if (!label.empty() && label[0] == 'x') label.erase(0, 1);
  for (char& c : label)
    if (c == ',') c = '.';
  return std::strtof(label.c_str(), nullptr);
}

// What is known of the stage being played, read as it goes.
struct StageRecord {
  const MainSystem* director = nullptr;
  int stage = 0;
  bool cleared = false;
  bool failed = false;
  int heroType = 0;
  float power = 0;
  int level = 0;
  int score = 0;
  bool entered = false;
  bool labelShown = false;
  float multiplier = 1;
  int base = 0;
  int finalScore = 0;
  float starFill = 0;
  double startTime = 0;
  long startFrame = 0;
  double seconds = 0;
  long frames = 0;

  void Observe(World& world) {
    const MainSystem* d = director;
    if (!d) return;
    if (const PlayerController* hero = PlayerController::inst) {
      heroType = hero->type;
      power = hero->power;
      level = hero->level;
    }
    if (!entered && SliderSystem::inst && SliderSystem::inst->bossSwitch) {
      entered = true;
      if (const ScoreSystem* s = ScoreSystem::inst) score = s->GetScore();
    }
    // The multiplier as the tally printed it; the director's own until the label shows.
    if (!labelShown) multiplier = d->point;
    if (d->failCanvas && d->failCanvas->activeInHierarchy()) failed = true;
    if (const BossHoldingSystem* fight = BossHoldingSystem::inst; fight && fight->clearUI && fight->clearUI->activeInHierarchy())
      cleared = true;
    if (const MasterScoreSystem* tally = MasterScoreSystem::inst) {
      base = tally->GetScore();
      finalScore = tally->GetFinalScore();
      if (const Text* label = tally->bae.get(); label && !labelShown && label->gameObject().activeInHierarchy()) {
        labelShown = true;
        multiplier = PrintedMultiplier(label->text);
      }
    }
    if (cleared)
      if (const StarScore* star = FindObjectOfType<StarScore>()) starFill = star->target();
    seconds = world.time() - startTime;
    frames = world.frameCount() - startFrame;
  }

  bool ended() const { return cleared || failed; }

  std::string Report(bool json) const {
    const int type = heroType >= 0 && heroType < 5 ? heroType : 0;
    if (!json) {
      char line[256];
      std::snprintf(line, sizeof line, "Stage_%d %s: %s, power %g (level %d), score %d, x%g, %d -> %d, star %.2f, %.1f s",
                    stage, cleared ? "clear" : "fail", kHeroNames[type], power, level, score, multiplier, base,
                    finalScore, starFill, seconds);
      return line;
    }
    nlohmann::ordered_json j;
    j["stage"] = stage;
    j["result"] = cleared ? "clear" : "fail";
    j["hero"] = kHeroNames[type];
    j["heroType"] = heroType;
    j["power"] = power;
    j["level"] = level;
    j["score"] = score;
    j["multiplier"] = multiplier;
    j["base"] = base;
    j["finalScore"] = finalScore;
    j["starFill"] = starFill;
    j["gameSeconds"] = std::round(seconds * 1000) / 1000;
    j["frames"] = frames;
    return j.dump();
  }
};

}  // namespace gl::app
