#include <gtest/gtest.h>

#include <vector>

#include "enemies/middle_boss_stage.h"
#include "enemies/middle_minions.h"
#include "enemies/track_world.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

// The stage after its first drag: the three minion rows stand under the encounter's anchor.
struct MiddleBossTest : ::testing::Test {
  testing::TrackWorld track;
  MiddleBossStage* boss = nullptr;
  std::vector<MiddleMinions*> minions;

  void SetUp() override {
    ASSERT_TRUE(track.Start());
    boss = testing::TrackWorld::At("Field/Mover/Rotater/Track/Midder Arena/Boss/Gate").gameObject().GetComponent<MiddleBossStage>();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(track.context().midders.size(), 1u);
    track.control().GameStart();
    track.director().Midder();
    track.world->RunFrames(1);
    Transform& anchor = *boss->minionBlock;
    ASSERT_EQ(anchor.childCount(), 4);
    for (int i = 1; i < anchor.childCount(); ++i) minions.push_back(anchor.GetChild(i)->gameObject().GetComponent<MiddleMinions>());
  }
  float GaugeX() const { return track.context().expBar->transform().position().x; }
  int Standing() const {
    int n = 0;
    for (MiddleMinions* m : minions) n += m->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(MiddleBossTest, PowerBelowTenLosesOnTheSpot) {
  track.hero().power = 9.9f;
  boss->OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_TRUE(track.lost());
  EXPECT_EQ(track.anim().GetFloat("Fail"), 1);
  EXPECT_EQ(track.anim().GetFloat("Slam"), 0);
  EXPECT_FALSE(track.hero().weaponChecker);
  track.world->RunSeconds(3);
  EXPECT_EQ(Standing(), 3);
  EXPECT_EQ(track.score(), 0);
}

// The won encounter for a hero type: wind-up, stop, the sweep, the gauge back and the run on.
void ExpectWinSweepsEveryMinionOnce(testing::TrackWorld& track, MiddleBossStage& gate, int type) {
  track.hero().type = type;
  track.hero().power = 10;
  const int queued = track.pools()._midders.Count();

  gate.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_FALSE(track.lost());
  EXPECT_TRUE(track.hero().weaponChecker);
  EXPECT_EQ(track.anim().GetFloat("Slam"), 1);
  EXPECT_FALSE(track.context().optionBar->activeSelf());
  ASSERT_EQ(gate.minions.size(), 3u);
  for (const Ref<MiddleMinions>& m : gate.minions) EXPECT_EQ(m->ex.get(), gate.effectPoint.get());

  // The wind-up: the gauge slides out, nothing is blown yet.
  track.world->RunSeconds(1.2);
  EXPECT_NEAR(track.context().expBar->transform().position().x, -500, 1e-3f);
  EXPECT_EQ(track.score(), 0);
  EXPECT_TRUE(track.running());

  // Just after the slam: the run stands; a Cowboy only marks, the others blow every minion.
  track.world->RunSeconds(0.12);
  EXPECT_FALSE(track.running());
  EXPECT_EQ(track.anim().GetFloat("Slam"), 0);
  for (const Ref<MiddleMinions>& m : gate.minions) EXPECT_EQ(m->regdollRig[0]->isKinematic(), type == 3);

  track.world->RunSeconds(2);
  EXPECT_EQ(track.score(), 3);
  EXPECT_EQ(track.pools()._midders.Count(), queued + 3);
  for (const Ref<MiddleMinions>& m : gate.minions) EXPECT_FALSE(m->gameObject().activeSelf());
  EXPECT_TRUE(track.running());
  EXPECT_NEAR(track.context().expBar->transform().position().x, 0, 1e-3f);
}

TEST_F(MiddleBossTest, PowerTenWinsAndEveryMinionScoresOnce) { ExpectWinSweepsEveryMinionOnce(track, *boss, 0); }

TEST_F(MiddleBossTest, ACowboyMarksShootsAndClearsEveryMinionScoringEachOnce) {
  ExpectWinSweepsEveryMinionOnce(track, *boss, 3);
}

TEST_F(MiddleBossTest, ASecondContactDoesNotFightTheEncounterAgain) {
  track.hero().power = 12;
  Collider& body = testing::TrackWorld::Toucher("Body");
  boss->OnTriggerEnter(body);
  track.world->RunSeconds(2);
  ASSERT_EQ(track.score(), 3);
  // The minions are back in their pool; a second sweep would blow them again.
  const int queued = track.pools()._midders.Count();
  boss->OnTriggerEnter(body);
  EXPECT_EQ(boss->minions.size(), 3u);
  EXPECT_EQ(boss->RunningRoutines("OnSkills"), 0);
  track.world->RunSeconds(3);
  EXPECT_EQ(track.score(), 3);
  EXPECT_EQ(track.pools()._midders.Count(), queued);
  // Nor does a weaker hero lose to a beaten boss.
  track.hero().power = 1;
  boss->OnTriggerEnter(body);
  EXPECT_FALSE(track.lost());
}

TEST_F(MiddleBossTest, ABlownMinionIsPushedFromTheAimPointAndStandsAgainAfterReset) {
  MiddleMinions& minion = *minions[0];
  minion.ex = boss->effectPoint;
  minion.SlamEx();
  track.world->RunFrames(2);
  for (const Ref<Rigidbody>& bone : minion.regdollRig) EXPECT_FALSE(bone->isKinematic());
  // The aim point lies between the hero and the minions: they fly on down the track.
  EXPECT_LT(minion.regRig->velocity().z, -1);

  minion.ResetEnemy();
  for (const Ref<Rigidbody>& bone : minion.regdollRig) {
    EXPECT_TRUE(bone->isKinematic());
    EXPECT_EQ(bone->angularVelocity(), Vec3(0, 0, 0));
  }
  EXPECT_EQ(minion.regdollRig[1]->transform().localPosition(), Vec3(0, 2, 0));
}

TEST_F(MiddleBossTest, AnEmptyBlockStillWinsShakesStopsAndRestoresTheGauge) {
  for (MiddleMinions* m : minions) PoolManager::ReturnMidders(m->gameObject());
  track.hero().power = 10;
  boss->OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_TRUE(boss->minions.empty());
  track.world->RunSeconds(1.4);
  EXPECT_FALSE(track.running());
  track.world->RunSeconds(2);
  EXPECT_EQ(track.score(), 0);
  EXPECT_NEAR(GaugeX(), 0, 1e-3f);
}

}  // namespace
}  // namespace gl
