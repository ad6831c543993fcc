#include "boss/score_scaler.h"

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "boss/boss_holding_system.h"

namespace gl {
namespace {

struct ScoreScalerTest : ::testing::Test {
  testing::ArenaWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }
  float point() const { return run.control().GetPoint(); }
};

TEST_F(ScoreScalerTest, TheMultiplierStaysOneUntilTheBossTouchesABlock) {
  EXPECT_EQ(point(), 1);
  for (const char* tag : {"Body", "Player", "Brick"}) run.centerBlock(3).OnTriggerEnter(testing::ArenaWorld::Toucher(tag));
  EXPECT_EQ(point(), 1);
  EXPECT_FALSE(run.centerBlock(3).counted());
}

TEST_F(ScoreScalerTest, EachBlockCountsOnceAndTheLastTouchedWins) {
  Collider& boss = testing::ArenaWorld::Toucher("Boss");
  ScoreScaler& high = run.centerBlock(10);  // 2.0
  ScoreScaler& low = run.centerBlock(2);    // 1.2
  high.OnTriggerEnter(boss);
  EXPECT_FLOAT_EQ(point(), 2.0f);
  EXPECT_FALSE(high.gameObject().GetComponent<BoxCollider>()->enabled());
  // A lower block touched later still sets the multiplier.
  low.OnTriggerEnter(boss);
  EXPECT_FLOAT_EQ(point(), 1.2f);
  // The high block has counted already: a second touch changes nothing.
  high.OnTriggerEnter(boss);
  EXPECT_FLOAT_EQ(point(), 1.2f);
}

TEST_F(ScoreScalerTest, TheMultiplierIsSettledOnceTheClearScreenIsUp) {
  // The boss may still slide into a block after the fight has ended: the result screen
  // has read the multiplier by then.
  Collider& boss = testing::ArenaWorld::Toucher("Boss");
  run.centerBlock(5).OnTriggerEnter(boss);  // 1.5
  run.holding().FinalEvent();
  run.centerBlock(10).OnTriggerEnter(boss);
  EXPECT_FLOAT_EQ(point(), 1.5f);
}

TEST_F(ScoreScalerTest, ABodyFlyingThroughTheTrackSetsTheLastBlockItPassed) {
  for (const Ref<GameObject>& block : run.arena().centerSystem->blocks) block->SetActive(true);
  // A free body shot down the centre lane, high above the floor.
  GameObject& ball = GameObject::Create("Ball");
  ball.SetTag("Boss");
  ball.transform().SetPosition({0, 10, -10});
  ball.AddComponent<BoxCollider>();
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({0, 0, -20});
  run.world->RunSeconds(1.0);  // z about -30: past the blocks at -20 and -26
  ASSERT_LT(ball.transform().position().z, -27);
  ASSERT_GT(ball.transform().position().z, -31);
  EXPECT_FLOAT_EQ(point(), 1.2f);
  EXPECT_TRUE(run.centerBlock(1).counted());
  EXPECT_TRUE(run.centerBlock(2).counted());
  EXPECT_FALSE(run.centerBlock(3).counted());
}

}  // namespace
}  // namespace gl
