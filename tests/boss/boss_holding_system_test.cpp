#include "boss/boss_holding_system.h"

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "boss/boss_bricker.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace gl {
namespace {

// Frees the boss from the floor's pull and holds it where the case puts it.
Rigidbody& FloatBoss(const testing::ArenaWorld& w, Vec3 position, Vec3 velocity) {
  Rigidbody& boss = w.boss();
  boss.SetIsKinematic(false);
  boss.SetUseGravity(false);
  boss.transform().SetPosition(position);
  boss.SetVelocity(velocity);
  return boss;
}

struct BossHoldingSystemTest : ::testing::Test {
  testing::ArenaWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }

  // Runs frames until the boss is no longer kinematic; the game time of the launch.
  double RunToLaunch() {
    for (int i = 0; i < 600 && run.boss().isKinematic(); ++i) run.world->RunFrames(1);
    return Time::timeAsDouble();
  }
  bool cleared() const { return testing::ArenaWorld::Path("Canvas", "Clear").activeSelf(); }
};

TEST_F(BossHoldingSystemTest, TheFightRunsItsFixedSequence) {
  run.hero().type = 0;
  GameObject& expBar = *run.context().expBar;
  const double start = Time::timeAsDouble();
  run.holding().StartHolding();
  EXPECT_FALSE(expBar.activeSelf());
  EXPECT_TRUE(run.hero().itemChecker);
  run.world->RunSeconds(0.55);
  EXPECT_EQ(run.director().RunningRoutines("ThunerStormBlast"), 0);
  run.world->RunSeconds(0.1);
  EXPECT_EQ(run.director().RunningRoutines("ThunerStormBlast"), 1);
  EXPECT_TRUE(run.boss().isKinematic());
  const double launch = RunToLaunch();
  EXPECT_NEAR(launch - start, 2.1, 0.02);
  EXPECT_FALSE(run.arena().bossAnim->enabled());
  EXPECT_EQ(run.hero().level_1->fillAmount, 0);
  EXPECT_EQ(run.holding().RunningRoutines("GetBoss"), 1);
  EXPECT_EQ(run.holding().RunningRoutines("SpeedChecker"), 1);
  EXPECT_EQ(BossBricker::inst->RunningRoutines("Mover"), 1);
  EXPECT_EQ(run.holding().RunningRoutines("HoldingAttack"), 0);
}

TEST(BossHoldingSystem, TheLaunchGrowsWithTheHerosLevelAndPushesEachBodyTwice) {
  // The body's front face lies 4 units from the blast centre (radius 5): a fifth of the force,
  // held for one 0.02 s step, twice, on 40 kg.
  struct Case {
    int level;
    float force;
  };
  for (const Case c : {Case{0, 50000}, Case{1, 50000}, Case{2, 85000}, Case{3, 120000}}) {
    testing::ArenaWorld w;
    ASSERT_TRUE(w.Start());
    w.hero().level = c.level;
    w.holding().StartHolding();
    for (int i = 0; i < 600 && w.boss().isKinematic(); ++i) w.world->RunFrames(1);
    const float before = w.boss().position().z;
    w.world->RunFrames(2);
    const float expected = 2 * c.force * 0.2f * 0.02f / 40;
    const Vec3 v = w.boss().velocity();
    // Down the track and up, from a centre 2.5 below the blast's.
    EXPECT_NEAR(-v.z, expected * 0.848f, expected * 0.05f) << "level " << c.level;
    EXPECT_GT(v.y, expected * 0.4f) << "level " << c.level;
    EXPECT_LT(w.boss().position().z, before) << "level " << c.level;
  }
}

TEST_F(BossHoldingSystemTest, TheCameraLiftsAndFollowsTheBoss) {
  run.holding().StartHolding();
  RunToLaunch();
  run.world->RunSeconds(1.1);
  const Camera& camera = *Camera::main();
  EXPECT_NEAR(camera.transform().position().y, 10, 1e-3);
  EXPECT_NEAR(camera.fieldOfView, 75, 1e-3);
  const Vec3 euler = camera.transform().eulerAngles();
  EXPECT_NEAR(euler.x, 35, 0.01);
  EXPECT_NEAR(euler.y, 168.329, 0.01);
  EXPECT_NEAR(euler.z, 360 - 0.158, 0.01);
  // One step behind the boss: 0.01 s tweens every 0.01 s.
  EXPECT_NEAR(camera.transform().position().z, run.arena().holder->position().z + 11, 0.5);
}

TEST(BossHoldingSystem, TheStoppedSamplesEndTheFight) {
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 velocity;
  };
  // At rest on the floor; falling fast past y = -1.
  for (const Case c : {Case{"at rest", {0, 2, -10}, {0, 0, 0}}, Case{"fallen", {0, -5, -10}, {0, -20, 0}}}) {
    testing::ArenaWorld w;
    ASSERT_TRUE(w.Start());
    FloatBoss(w, c.position, c.velocity);
    w.holding().StartRoutine("SpeedChecker");
    w.world->RunSeconds(0.95);  // nine samples
    EXPECT_EQ(w.holding().RunningRoutines("SpeedChecker"), 1) << c.what;
    EXPECT_FALSE(testing::ArenaWorld::Path("Canvas", "Clear").activeSelf()) << c.what;
    w.world->RunSeconds(0.1);
    EXPECT_TRUE(testing::ArenaWorld::Path("Canvas", "Clear").activeSelf()) << c.what;
    EXPECT_TRUE(w.context().grayback->enabled()) << c.what;
    EXPECT_EQ(w.director().RunningRoutines("Clear"), 1) << c.what;
    EXPECT_EQ(w.holding().RunningRoutines("SpeedChecker"), 0) << c.what;
  }
}

TEST_F(BossHoldingSystemTest, CountedSamplesAreNeverLost) {
  Rigidbody& boss = FloatBoss(run, {0, 10, -10}, {0, 0, 0});
  run.holding().StartRoutine("SpeedChecker");
  run.world->RunSeconds(0.45);  // four samples
  // Flying fast above the floor: nothing is counted, and nothing is taken back.
  boss.SetVelocity({0, 0, -10});
  run.world->RunSeconds(0.5);
  boss.SetVelocity({0, 0, 0});
  run.world->RunSeconds(0.5);  // five more
  EXPECT_FALSE(cleared());
  run.world->RunSeconds(0.1);
  EXPECT_TRUE(cleared());
}

TEST_F(BossHoldingSystemTest, EachCheckerCountsItsOwnSamples) {
  // A second checker, as the swing starts one beside the launch's, neither resets the
  // first one's count nor adds to it.
  FloatBoss(run, {0, 2, -10}, {0, 0, 0});
  run.holding().StartRoutine("SpeedChecker");
  run.world->RunSeconds(0.45);
  run.holding().StartRoutine("SpeedChecker");
  run.world->RunSeconds(0.5);
  EXPECT_FALSE(cleared());
  EXPECT_EQ(run.holding().RunningRoutines("SpeedChecker"), 2);
  run.world->RunSeconds(0.1);  // the first checker's tenth sample
  EXPECT_TRUE(cleared());
  EXPECT_EQ(run.holding().RunningRoutines("SpeedChecker"), 1);
  run.world->RunSeconds(0.4);  // the second's tenth
  EXPECT_EQ(run.holding().RunningRoutines("SpeedChecker"), 0);
}

TEST_F(BossHoldingSystemTest, FinalEventTurnsTheCameraBackToTheArena) {
  run.holding().StartHolding();
  RunToLaunch();
  run.world->RunSeconds(0.3);
  run.holding().FinalEvent();
  EXPECT_EQ(run.holding().RunningRoutines("GetBoss"), 0);
  run.world->RunSeconds(1.05);
  const Transform& pose = testing::ArenaWorld::Find("Camera Pos").transform();
  EXPECT_LT(glm::length(Camera::main()->transform().position() - pose.position()), 1e-3);
}

TEST_F(BossHoldingSystemTest, BossSwingJumpsTheBossDownTheTrack) {
  const float z = run.boss().position().z;
  run.holding().BossSwing();
  EXPECT_FALSE(run.arena().bossAnim->enabled());
  EXPECT_FALSE(run.boss().isKinematic());
  EXPECT_TRUE(run.boss().IsJumping());
  EXPECT_EQ(run.holding().RunningRoutines("SpeedChecker"), 1);
  run.world->RunSeconds(2);
  EXPECT_LT(run.boss().position().z, z - 30);
}

TEST(BossBricker, FollowsItsBodyAndBlowsAwayBricks) {
  testing::ArenaWorld run;
  ASSERT_TRUE(run.Start());
  BossBricker& crusher = *BossBricker::inst;
  crusher.t->SetPosition({0, 2, -40});
  crusher.Starter();
  run.world->RunSeconds(0.25);
  EXPECT_NEAR(crusher.transform().position().z, -37.5, 1e-3);

  GameObject& brick = GameObject::Create("Brick");
  brick.SetTag("Brick");
  brick.transform().SetPosition({0, 1, -39});
  BoxCollider& box = brick.AddComponent<BoxCollider>();
  Rigidbody& body = brick.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  run.world->RunFrames(1);
  crusher.OnTriggerEnter(testing::ArenaWorld::Toucher("Wall"));
  EXPECT_TRUE(body.isKinematic());
  crusher.OnTriggerEnter(box);
  EXPECT_FALSE(body.isKinematic());
  run.world->RunFrames(3);
  EXPECT_LT(body.velocity().z, -1);
}

}  // namespace
}  // namespace gl
