/*
 * Feeds an enemy's trigger handler contacts of different tags and checks what they do to the hero,
 * the score, the enemy's bodies and the pool. The handler is called directly, so immediate effects
 * are read before any frame runs, and the track's world is then advanced to reach the delayed
 * ones. Several tests follow an enemy through its whole cycle: it stands kinematic, a hit frees
 * its bodies, and ResetEnemy makes it ready for another contact. Which outcome a contact has
 * depends on the hero's state and on the enemy's own building, fever and exploded flags.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "enemies/track_world.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

struct EnemyControllerTest : ::testing::Test {
  testing::TrackWorld track;
  PlayerController* hero = nullptr;

  void SetUp() override {
    ASSERT_TRUE(track.Start());
    hero = &track.hero();
  }
  // Indexes without a bounds check, so the enemy needs at least i + 1 bones in its list.
  static Rigidbody& Bone(EnemyController& enemy, int i) { return *enemy.regdollRig[static_cast<std::size_t>(i)]; }
  static Rigidbody& Root(EnemyController& enemy) { return *enemy.gameObject().GetComponent<Rigidbody>(); }
  // Looks at the root, the first two bones and the latch, but not at the collider, which tests
  // have to check separately.
  static bool Standing(EnemyController& enemy) {
    return Root(enemy).isKinematic() && Bone(enemy, 0).isKinematic() && Bone(enemy, 1).isKinematic() && !enemy.latched();
  }
};

TEST_F(EnemyControllerTest, AnUnarmedHeroLosesAtOnceAndIsThrownFromTheEnemyLater) {
  track.control().GameStart();
  track.world->RunFrames(2);
  ASSERT_TRUE(track.running());
  EnemyController& enemy = track.Enemy({0, 1, -2});
  Rigidbody& spine = *hero->spine;

  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_TRUE(track.lost());
  EXPECT_FALSE(track.running());
  EXPECT_EQ(track.anim().GetFloat("Fail"), 1);
  EXPECT_EQ(track.score(), 0);
  EXPECT_TRUE(enemy.latched());

  // The two steps bracket the delay: 0.65 s after the contact the hero is still animated and its
  // spine at rest, at 0.75 s the animator is off and the throw has begun.
  track.world->RunSeconds(0.65);
  EXPECT_TRUE(track.anim().enabled());
  EXPECT_EQ(spine.velocity(), Vec3(0, 0, 0));
  track.world->RunSeconds(0.1);
  EXPECT_FALSE(track.anim().enabled());
  // Thrown away from the enemy, which stands ahead of it.
  EXPECT_GT(spine.velocity().z, 1);
}

TEST_F(EnemyControllerTest, AnArmedHitScoresGainsAPowerKnocksTheBonesAwayAndLatchesUntilReset) {
  track.Arm(12);
  EnemyController& enemy = track.Enemy();
  // The count is compared as a difference, so pulses from before the hit do not matter.
  const int pulses = track.pulses();

  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
  EXPECT_EQ(track.score(), 1);
  EXPECT_EQ(hero->power, 13);
  EXPECT_EQ(track.pulses() - pulses, 1);
  EXPECT_FALSE(track.lost());
  EXPECT_EQ(track.anim().GetFloat("Slash"), 1);
  EXPECT_FALSE(Root(enemy).isKinematic());
  EXPECT_FALSE(Bone(enemy, 0).isKinematic());
  EXPECT_FALSE(Bone(enemy, 1).isKinematic());
  track.world->RunFrames(4);
  EXPECT_EQ(track.anim().GetFloat("Slash"), 0);
  // Pushed away from the hero, who stands behind them.
  EXPECT_LT(Bone(enemy, 0).velocity().z, -1);
  EXPECT_LT(Bone(enemy, 1).velocity().z, -1);

  // A latched enemy ignores further contacts. Without that, one enemy touching both the body and
  // the weapon would score more than once.
  for (std::string_view tag : {"Player", "Weapon"}) enemy.OnTriggerEnter(testing::TrackWorld::Toucher(tag));
  EXPECT_EQ(track.score(), 1);
  EXPECT_EQ(hero->power, 13);

  // Back to the rest pose of the director's lists, and open to a contact again.
  enemy.ResetEnemy();
  EXPECT_TRUE(Standing(enemy));
  EXPECT_EQ(Bone(enemy, 0).transform().localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(Bone(enemy, 1).transform().localPosition(), Vec3(0, 2, 0));
  EXPECT_NEAR(Bone(enemy, 1).transform().localEulerAngles().y, 90, 1e-3f);
  // An armed hero wins by body contact too, so this second hit takes the power from 13 to 14
  // instead of ending the run.
  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_EQ(track.score(), 2);
  EXPECT_EQ(hero->power, 14);
}

TEST_F(EnemyControllerTest, TheAttackAnimationFollowsTheHeroTypeBranchAndPower) {
  struct Case {
    int type;
    bool meelee;
    float power;
    std::string_view attack;
  };
  // Type 2 uses the skill from power 20 in either branch, type 4 only as melee and type 3 only as
  // ranged. The rows with 19 and 20 pin the threshold: at 19 the hit still plays "Slash".
  const Case cases[] = {
      {0, true, 25, "Slash"},        // a melee Thor never uses the skill
      {1, false, 25, "Slash"},       // nor does a ranged Lover
      {2, true, 19, "Slash"},        {2, true, 20, "Level2Skill"}, {2, false, 20, "Level2Skill"},
      {4, true, 20, "Level2Skill"},  {4, false, 20, "Slash"},      {3, false, 20, "Level2Skill"},
      {3, true, 20, "Slash"},
  };
  for (const Case& c : cases) {
    hero->type = c.type;
    hero->meelee = c.meelee;
    track.Arm(c.power);
    // No frame runs between the cases, so a value set by the previous hit would still be there
    // unless cleared.
    track.anim().SetFloat("Slash", 0);
    track.anim().SetFloat("Level2Skill", 0);
    // Each case takes another enemy because a hit one stays latched.
    track.Enemy().OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
    const std::string_view other = c.attack == "Slash" ? "Level2Skill" : "Slash";
    EXPECT_EQ(track.anim().GetFloat(c.attack), 1) << c.type << " " << c.meelee << " " << c.power;
    EXPECT_EQ(track.anim().GetFloat(other), 0) << c.type << " " << c.meelee << " " << c.power;
  }
}

TEST_F(EnemyControllerTest, AHeroInFeverBeatsWithoutTheAttackAnimation) {
  track.Arm(12);
  hero->feverCheck = true;
  EnemyController& enemy = track.Enemy();
  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_EQ(track.score(), 1);
  EXPECT_EQ(hero->power, 13);
  // Read before any frame runs, so 0 means that the attack was not started, not that it has
  // already ended.
  EXPECT_EQ(track.anim().GetFloat("Slash"), 0);
  EXPECT_FALSE(Bone(enemy, 1).isKinematic());
}

// The hero is unarmed here, so an ordinary enemy touched by "Player" would end the run. The
// building flag also keeps "Thunder" from disabling the collider and "Out" from removing the
// object.
TEST_F(EnemyControllerTest, AStandingPropReactsOnlyToExplosions) {
  EnemyController& prop = track.Enemy();
  prop.building = true;
  for (std::string_view tag : {"Player", "Weapon", "Thunder", "Out"}) {
    prop.OnTriggerEnter(testing::TrackWorld::Toucher(tag));
    EXPECT_TRUE(prop.gameObject().activeSelf()) << tag;
    EXPECT_TRUE(Standing(prop)) << tag;
    EXPECT_TRUE(prop.gameObject().GetComponent<BoxCollider>()->enabled()) << tag;
  }
  EXPECT_FALSE(track.lost());
  EXPECT_EQ(track.score(), 0);
  EXPECT_EQ(hero->power, 0);

  prop.OnTriggerEnter(testing::TrackWorld::Toucher("Explosion"));
  EXPECT_TRUE(prop.exploded());
}

TEST_F(EnemyControllerTest, AnExplodedEnemyKeepsThePushOnlyDefeatAfterItIsRecycled) {
  EnemyController& enemy = track.Enemy();
  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Explosion"));
  ASSERT_TRUE(enemy.exploded());
  PoolManager::ReturnEnemy(enemy.gameObject());
  // Returning the enemy deactivated it, so the test wakes and resets it by hand to reuse the same
  // object. The exploded mark has to survive both steps.
  enemy.gameObject().SetActive(true);
  enemy.ResetEnemy();
  EXPECT_TRUE(enemy.exploded());

  track.Arm(12);
  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
  EXPECT_EQ(track.score(), 1);
  EXPECT_EQ(hero->power, 13);
  // Only the single body is pushed: the ragdoll stays as it stood.
  EXPECT_TRUE(Root(enemy).isKinematic());
  EXPECT_TRUE(Bone(enemy, 1).isKinematic());
}

TEST_F(EnemyControllerTest, AThunderHitReturnsAPooledEnemyTwoSecondsLaterAndLeavesAFeverEnemyWhereItFell) {
  hero->power = 5;
  EnemyController& pooled = track.Enemy({-1, 0, -2});
  EnemyController& crowd = track.Enemy({1, 0, -2});
  crowd.feverCheck = true;
  const int queued = track.pools()._enemys.Count();

  for (EnemyController* enemy : {&pooled, &crowd}) enemy->OnTriggerEnter(testing::TrackWorld::Toucher("Thunder"));
  EXPECT_EQ(track.score(), 2);
  // One power for each of the two enemies: 5 + 2 = 7.
  EXPECT_EQ(hero->power, 7);
  for (EnemyController* enemy : {&pooled, &crowd}) {
    EXPECT_FALSE(enemy->gameObject().GetComponent<BoxCollider>()->enabled());
    // Unlike a body contact, thunder leaves the latch open; it is the disabled collider that marks
    // the enemy as hit.
    EXPECT_FALSE(enemy->latched());
    EXPECT_FALSE(Root(*enemy).isKinematic());
  }
  // The crowd's knock-back throws the whole body; a pooled enemy falls apart.
  EXPECT_FALSE(Bone(pooled, 0).isKinematic());
  EXPECT_TRUE(Bone(crowd, 0).isKinematic());
  EXPECT_FALSE(track.lost());

  // Checks at 1.95 s and 2.05 s enclose the two-second return.
  track.world->RunSeconds(1.95);
  EXPECT_TRUE(pooled.gameObject().activeSelf());
  track.world->RunSeconds(0.1);
  EXPECT_FALSE(pooled.gameObject().activeSelf());
  EXPECT_EQ(track.pools()._enemys.Count(), queued + 1);
  EXPECT_TRUE(crowd.gameObject().activeSelf());

  // Reset brings the collider back.
  pooled.gameObject().SetActive(true);
  pooled.ResetEnemy();
  EXPECT_TRUE(pooled.gameObject().GetComponent<BoxCollider>()->enabled());
}

TEST_F(EnemyControllerTest, TheClearingVolumePoolsAnEnemyAndHidesAFeverEnemy) {
  EnemyController& pooled = track.Enemy();
  EnemyController& crowd = track.Enemy();
  crowd.feverCheck = true;
  // Read once both enemies are out, so the difference counts returns alone. It grows by one, not
  // two, because the fever enemy is only deactivated and does not enter the queue.
  const int queued = track.pools()._enemys.Count();
  for (EnemyController* enemy : {&pooled, &crowd}) enemy->OnTriggerEnter(testing::TrackWorld::Toucher("Out"));
  EXPECT_FALSE(pooled.gameObject().activeSelf());
  EXPECT_FALSE(crowd.gameObject().activeSelf());
  EXPECT_EQ(track.pools()._enemys.Count(), queued + 1);
}

TEST_F(EnemyControllerTest, ResetLeavesTheColliderOfAnEnemyWithoutBonesAsItIs) {
  EnemyController& enemy = track.Enemy();
  // From here Bone and Standing must not be used on this enemy, as they would index an empty list.
  enemy.regdollRig.clear();
  BoxCollider& box = *enemy.gameObject().GetComponent<BoxCollider>();
  // Disabled beforehand, so that finding it still off shows that the reset re-enables the collider
  // only for an enemy with bones.
  box.SetEnabled(false);
  enemy.ResetEnemy();
  EXPECT_FALSE(box.enabled());
  EXPECT_TRUE(Root(enemy).isKinematic());
}

}  // namespace
}  // namespace gl
