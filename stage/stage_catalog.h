#pragma once
// The game's stages: how many there are, the scenes that hold them, what a clear leads to
// and where a player who has cleared them all plays on.
#include <string>
#include <vector>

namespace gl {

struct StageCatalog {
  static constexpr int kStages = 55;
  // Past the last stage the game goes on at a random stage from here to the last.
  static constexpr int kFirstReplayStage = 11;
  // The first number past the last stage: a stored "Stage" there or beyond has cleared them all.
  static constexpr int kPastLastStage = kStages + 1;
  static constexpr const char* kSplash = "Splash";

  static constexpr bool IsStage(int n) { return n >= 1 && n <= kStages; }
  // The stage a clear of `stage` leads to: the next one, and after the last one the first
  // replayed.
  static constexpr int NextStage(int stage) { return stage == kStages ? kFirstReplayStage : stage + 1; }
  // "Stage_" followed by the number.
  static std::string SceneName(int stage);
  // The build list: the splash at index 0, then Stage_1 to Stage_55 at their own numbers.
  static std::vector<std::string> BuildList();
};

}  // namespace gl
