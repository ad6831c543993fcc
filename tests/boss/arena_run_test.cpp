// The boss stage end to end on the fixture arena: the hero runs into the arena, the fight
// plays, the boss flies on the physics down the score track and the stage clears.
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "platform/store.h"

namespace gl {
namespace {

struct Outcome {
  bool cleared = false;
  float point = 0;
  float bossZ = 0;
  int lastBlock = 0;  // the farthest block the boss touched, 0 for none
  int score = -1;
  int stage = 0;
};

Outcome Play(int level) {
  testing::ArenaWorld run;
  if (!run.Start()) return {};
  Store::SetInt("Stage", 1);
  run.hero().type = 0;
  run.hero().level = level;
  run.SetScore(20);
  run.control().GameStart();
  Outcome out;
  // The run reaches the arena well within a second; the fight takes about three more
  // before the launch and at least one after it.
  for (int frame = 0; frame < 60 * 20 && !out.cleared; ++frame) {
    run.world->RunFrames(1);
    out.cleared = testing::ArenaWorld::Path("Canvas", "Clear").activeSelf();
  }
  out.point = run.control().GetPoint();
  out.bossZ = run.boss().position().z;
  for (int n = 1; n <= 14; ++n)
    if (run.centerBlock(n).counted()) out.lastBlock = n;
  out.score = run.score().GetScore();
  // The clear routine has run its first step by now.
  run.world->RunSeconds(0.5);
  out.stage = Store::GetInt("Stage");
  return out;
}

TEST(ArenaRun, AHigherLevelSendsTheBossFartherDownTheScoreTrack) {
  const Outcome low = Play(0);
  const Outcome high = Play(3);
  for (const Outcome& o : {low, high}) {
    EXPECT_TRUE(o.cleared);
    // The charge drained the running score.
    EXPECT_EQ(o.score, 0);
    EXPECT_EQ(o.stage, 2);
    ASSERT_GT(o.lastBlock, 0);
    // The last block touched set the multiplier: 1.1 for the first, 0.1 more per block.
    EXPECT_FLOAT_EQ(o.point, 1.0f + 0.1f * static_cast<float>(o.lastBlock));
  }
  // The level-3 boss came to rest past the farthest block the level-0 boss reached.
  const float lowBlockZ = -20.0f - 6.0f * static_cast<float>(low.lastBlock - 1);
  EXPECT_LT(high.bossZ, lowBlockZ);
  EXPECT_GT(high.lastBlock, low.lastBlock);
  EXPECT_GT(high.point, low.point);
}

}  // namespace
}  // namespace gl
