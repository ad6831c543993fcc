#include "boss/boss_stage_manager.h"

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "platform/animator.h"

namespace gl {
namespace {

// A failed start in SetUp keeps the test body from running on a half-built world. Tests that need
// a fresh world for each case use plain TEST under another suite name, since GoogleTest does not
// let TEST and TEST_F share one.
struct BossStageManagerTest : ::testing::Test {
  testing::ArenaWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }
  void Enter() { run.arena().OnTriggerEnter(testing::ArenaWorld::Toucher("Body")); }
};

// Pointers are compared, not values, so each reference must be the very object in the scene.
// Nothing but the start has run here.
TEST_F(BossStageManagerTest, SceneStartWiresTheArena) {
  EXPECT_EQ(run.context().bossStage.get(), &testing::ArenaWorld::Find("Arena"));
  EXPECT_EQ(run.context().bossAnim.get(), run.arena().bossAnim.get());
  EXPECT_EQ(run.arena().slider.get(), &run.steering());
  EXPECT_EQ(run.arena().camerapos.get(), &testing::ArenaWorld::Find("Camera Pos").transform());
  EXPECT_EQ(run.steering().holdingAttack.get(), &run.holding());
}

TEST(BossStageManager, PowerChargeDrainsTheEntryScoreInStepsOfThree) {
  struct Case {
    int score;
    int buff;
  };
  // The steps are the entry score divided by three, rounded down: 31 gives 10 and 2 gives 0.
  for (const Case c : {Case{31, 10}, Case{2, 0}, Case{0, 0}}) {
    testing::ArenaWorld w;
    ASSERT_TRUE(w.Start());
    w.SetScore(c.score);
    w.arena().OnTriggerEnter(testing::ArenaWorld::Toucher("Body"));
    EXPECT_EQ(w.arena().buff, c.buff) << "score " << c.score;
    // Called by hand right after the entry, with no frame between, so the fight has not yet
    // started a charge of its own.
    w.arena().Charging();
    if (c.buff == 0) {
      // Nothing to drain: the score is reset at once.
      EXPECT_EQ(w.score().GetScore(), 0) << "score " << c.score;
      continue;
    }
    // The first step falls inside the Charging call itself: 31 is 28 before a frame has run, then
    // 25 after one.
    EXPECT_EQ(w.score().GetScore(), c.score - 3);
    w.world->RunFrames(1);
    EXPECT_EQ(w.score().GetScore(), c.score - 6);
    w.world->RunFrames(c.buff);
    // Ten steps of three take 30 of the 31 points; the odd point must be gone too once the routine
    // has ended.
    EXPECT_EQ(w.score().GetScore(), 0);
    EXPECT_EQ(w.arena().RunningRoutines("PowerCharge"), 0);
  }
}

TEST_F(BossStageManagerTest, EntryStopsTheRunAndHandsOverToTheFight) {
  StageContext& stage = run.context();
  run.control().GameStart();
  run.world->RunFrames(3);
  // Set after the three frames of running, so the entry sees exactly 12 points, which make the 4
  // steps checked below.
  run.SetScore(12);
  Enter();
  EXPECT_EQ(run.director().RunningRoutines("GameController"), 0);
  EXPECT_FALSE(stage.slider->activeSelf());
  EXPECT_FALSE(stage.fever->activeSelf());
  EXPECT_FALSE(stage.enemys->activeSelf());
  EXPECT_TRUE(run.steering().bossSwitch);
  EXPECT_EQ(stage.playerAnim->GetFloat("Level3Skill"), 1);
  EXPECT_EQ(run.arena().buff, 4);

  // The camera swings over from 0.5 s and is at the arena pose 1 s later.
  Transform& camera = testing::ArenaWorld::Find("Main Camera").transform();
  const Transform& pose = testing::ArenaWorld::Find("Camera Pos").transform();
  run.world->RunSeconds(0.45);
  // Still more than a unit away at 0.45 s, which shows that the later match comes from the swing
  // and not from a camera that began there.
  EXPECT_GT(glm::length(camera.position() - pose.position()), 1);
  EXPECT_EQ(run.holding().RunningRoutines("HoldingAttack"), 0);
  // The steering surface comes back with the holding fight one second after the entry.
  run.world->RunSeconds(0.6);
  EXPECT_TRUE(stage.slider->activeSelf());
  EXPECT_EQ(run.holding().RunningRoutines("HoldingAttack"), 1);
  run.world->RunSeconds(0.5);
  EXPECT_LT(glm::length(camera.position() - pose.position()), 1e-3);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; the result nears 1 as the two orientations agree.
  EXPECT_LT(1 - std::abs(glm::dot(camera.rotation(), pose.rotation())), 1e-5);
}

TEST(BossStageManager, HeroSlidesInFrontOfTheBossAtItsOwnHeight) {
  struct Case {
    int type;
    float rootY;    // the hero root's height when entering
    float heroY;    // the hero's own height
    float dropTime;  // 0: the height is kept
    bool rootDrops;
  };
  // Type 3 lowers the hero within its root, from 2 to 0. Type 4 lowers the root instead, from 1.5
  // to 0. Types 0 and 2 keep both heights.
  for (const Case c : {Case{3, 0, 2, 0.1f, false}, Case{4, 1.5f, 0, 0.5f, true}, Case{0, 1.5f, 2, 0, false},
                       Case{2, 1.5f, 2, 0, false}}) {
    testing::ArenaWorld w;
    ASSERT_TRUE(w.Start());
    Transform& root = w.context().player->transform();
    Transform& hero = w.hero().transform();
    // The arena stands at x = 4 and the root starts at x = 1, so the sideways slide has a distance
    // to cover.
    testing::ArenaWorld::Find("Arena").transform().SetPosition({4, 0, -6});
    root.SetPosition({1, c.rootY, 0});
    hero.SetLocalPosition({0, c.heroY, 0});
    w.hero().type = c.type;
    w.arena().OnTriggerEnter(testing::ArenaWorld::Toucher("Body"));
    w.world->RunSeconds(0.1);
    // Measured from the root, so a root that is itself dropping does not change the hero's own
    // height.
    const float heroY = hero.position().y - root.position().y;
    EXPECT_NEAR(heroY, c.type == 3 ? 0 : c.heroY, 1e-4) << "type " << c.type;
    w.world->RunSeconds(0.45);
    EXPECT_NEAR(root.position().x, 4, 1e-4) << "type " << c.type;
    EXPECT_NEAR(root.position().y, c.rootDrops ? 0 : c.rootY, 1e-4) << "type " << c.type;
  }
}

TEST_F(BossStageManagerTest, EntryEndsTheHerosFever) {
  GameObject& aura = GameObject::Create("Aura");
  GameObject& attack = GameObject::Create("Fever Attack");
  GameObject& rangeAttack = GameObject::Create("Fever Range Attack");
  run.hero().feverCheck = true;
  run.hero().feverEffectObj = &aura;
  run.hero().feverAttack = &attack;
  run.hero().feverRangeAttack = &rangeAttack;
  // The checks follow with no frame in between: the fever has to end within the entry call.
  Enter();
  EXPECT_FALSE(run.hero().feverCheck);
  EXPECT_FALSE(aura.activeSelf());
  EXPECT_FALSE(attack.activeSelf());
  EXPECT_FALSE(rangeAttack.activeSelf());
}

TEST_F(BossStageManagerTest, SpawnersRegisterByTheirParentsName) {
  EXPECT_EQ(run.arena().leftSystem.get(), testing::ArenaWorld::Path("Stage", "Arena/Track/[Left]/Spawner").GetComponent<SpawnSystem>());
  EXPECT_EQ(run.arena().rightSystem.get(), testing::ArenaWorld::Path("Stage", "Arena/Track/[Right]/Spawner").GetComponent<SpawnSystem>());
  // "[Center]" is no special name: any other parent makes the centre spawner.
  EXPECT_EQ(run.arena().centerSystem.get(), testing::ArenaWorld::Path("Stage", "Arena/Track/[Center]/Spawner").GetComponent<SpawnSystem>());
}

TEST(BossStageManager, TheLaneOfTheRunSpawnsItsTrackThreeSecondsIn) {
  struct Case {
    bool left, right;
    const char* lane;
  };
  // With both flags set the left lane wins; with neither, the centre lane is used.
  for (const Case c : {Case{false, false, "[Center]"}, Case{true, false, "[Left]"}, Case{false, true, "[Right]"},
                       Case{true, true, "[Left]"}}) {
    testing::ArenaWorld w;
    ASSERT_TRUE(w.Start());
    w.context().left = c.left;
    w.context().right = c.right;
    w.arena().OnTriggerEnter(testing::ArenaWorld::Toucher("Body"));
    // Looks the block up through the transform tree, which also reaches objects that are still
    // inactive, as the first block is until its lane spawns.
    const auto firstBlock = [](const char* lane) -> GameObject& {
      return testing::ArenaWorld::Path("Stage", std::string("Arena/Track/") + lane + "/Spawner")
          .transform()
          .GetChild(0)
          ->gameObject();
    };
    w.world->RunSeconds(2.95);
    EXPECT_FALSE(firstBlock(c.lane).activeSelf()) << c.lane;
    w.world->RunSeconds(0.1);
    for (const char* lane : {"[Left]", "[Center]", "[Right]"})
      EXPECT_EQ(firstBlock(lane).activeSelf(), std::string_view(lane) == c.lane) << c.lane << " run, lane " << lane;
  }
}

TEST_F(BossStageManagerTest, CentreBlocksRiseOneEveryFiftiethOfASecond) {
  Enter();
  run.world->RunSeconds(3.0);
  const auto active = [this] {
    int n = 0;
    for (const Ref<GameObject>& b : run.arena().centerSystem->blocks) n += b->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(active(), 1);
  run.world->RunSeconds(0.25);
  // One block is up at 3.0 s and about one more follows every 0.05 s. The range of 5 to 6 allows
  // for the step due at 3.25 s having fallen or not.
  EXPECT_GE(active(), 5);
  EXPECT_LE(active(), 6);
  run.world->RunSeconds(1);
  EXPECT_EQ(active(), 14);
}

TEST_F(BossStageManagerTest, TheArenaIsEnteredOncePerStage) {
  run.SetScore(30);
  Enter();
  run.world->RunSeconds(0.2);
  // A second entry that counted would turn 60 points into 20 steps, so a buff still at 10 shows it
  // was ignored.
  run.SetScore(60);
  Enter();
  // The charge keeps the steps of the first entry, and the track rises once.
  EXPECT_EQ(run.arena().buff, 10);
  EXPECT_EQ(run.arena().centerSystem->RunningRoutines("Spawn"), 1);
  run.world->RunSeconds(1.0);
  EXPECT_EQ(run.holding().RunningRoutines("HoldingAttack"), 1);
}

TEST_F(BossStageManagerTest, OnlyTheHerosBodyEntersTheArena) {
  // All three tags go to the same arena, so a single one being accepted would leave it entered.
  for (const char* tag : {"Player", "Weapon", "Boss"}) run.arena().OnTriggerEnter(testing::ArenaWorld::Toucher(tag));
  EXPECT_FALSE(run.arena().entered());
  EXPECT_FALSE(run.steering().bossSwitch);
}

}  // namespace
}  // namespace gl
