// The director's boss finishers, in the arena fixture.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "arena_fixture.h"
#include "platform/animator.h"
#include "platform/time.h"

namespace gl {
namespace {

constexpr std::array<const char*, 5> kFinishers{"ThunerStormBlast", "HeartMissleBlast", "CriticalCutterBlast",
                                                "GatheringBlast", "GiantSlamBlast"};

int RunningFinishers(const MainSystem& director) {
  int n = 0;
  for (const char* name : kFinishers) n += director.RunningRoutines(name);
  return n;
}

int LiveCopies(std::string_view name) {
  int n = 0;
  ForEachLoadedObject([&](GameObject& o) {
    n += o.name() == name && o.activeInHierarchy() ? 1 : 0;
    return false;
  });
  return n;
}

TEST(Finisher, EachTypePlaysItsOwnAndChargesButTheBerserker) {
  for (int type = 0; type < 5; ++type) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().type = type;
    run.SetScore(30);
    run.arena().buff = 10;
    run.director().HeartMissleBlaster(type);
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(run.director().RunningRoutines(kFinishers[static_cast<std::size_t>(other)]), other == type ? 1 : 0)
          << "type " << type;
    // The Berserker's charge belongs to the holding fight.
    EXPECT_EQ(run.score().GetScore(), type == 2 ? 30 : 27) << "type " << type;
    run.world->RunSeconds(3);
    EXPECT_EQ(RunningFinishers(run.director()), 0) << "type " << type;
    EXPECT_EQ(run.score().GetScore(), type == 2 ? 30 : 0) << "type " << type;
  }
}

TEST(Finisher, TheChargeStartsWithTheFightForABerserkerOnlyAndRunsOnce) {
  for (int type = 0; type < 5; ++type) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().type = type;
    run.SetScore(300);
    // The entry fixes 100 steps and starts the fight one second later.
    run.arena().OnTriggerEnter(testing::ArenaWorld::Toucher("Body"));
    while (run.holding().RunningRoutines("HoldingAttack") == 0) run.world->RunFrames(1);
    EXPECT_EQ(run.score().GetScore(), type == 2 ? 297 : 300) << "type " << type;
    run.world->RunSeconds(0.55);
    EXPECT_EQ(run.score().GetScore() < 300, type == 2) << "type " << type;
    run.world->RunSeconds(0.1);
    EXPECT_LT(run.score().GetScore(), 300) << "type " << type;
    EXPECT_EQ(run.arena().RunningRoutines("PowerCharge"), 1) << "type " << type;
    // 100 steps, one a frame: the charge runs once, and ends at 0.
    run.world->RunSeconds(2);
    EXPECT_EQ(run.score().GetScore(), 0) << "type " << type;
    EXPECT_EQ(run.arena().RunningRoutines("PowerCharge"), 0) << "type " << type;
  }
}

TEST(Finisher, ATypeOutsideTheRosterPlaysNothingAndTheBossStillFlies) {
  for (int type : {-1, 5, 7}) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().type = type;
    run.SetScore(9);
    run.holding().StartHolding();
    run.world->RunSeconds(0.7);
    EXPECT_EQ(RunningFinishers(run.director()), 0) << "type " << type;
    EXPECT_EQ(run.score().GetScore(), 9) << "type " << type;
    run.world->RunSeconds(1.5);
    EXPECT_FALSE(run.boss().isKinematic()) << "type " << type;
    EXPECT_LT(run.boss().velocity().z, -1) << "type " << type;
  }
}

TEST(Finisher, EveryHitTellsTheBossOneOfItsTwoReactions) {
  testing::ArenaWorld run;
  ASSERT_TRUE(run.Start());
  Animator& boss = *run.director().bossAnim;
  run.director().HeartMissleBlaster(0);
  std::set<int> seen;
  while (run.director().RunningRoutines("ThunerStormBlast") > 0) {
    seen.insert(boss.GetInteger("Damage"));
    run.world->RunFrames(1);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(Finisher, SkillFinishersCopyTheirTemplateAtTheHero) {
  for (int type : {2, 4}) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().transform().SetPosition({1, 0.5f, -3});
    run.director().HeartMissleBlaster(type);
    ASSERT_EQ(LiveCopies("Skill"), 1) << "type " << type;
    GameObject* copy = nullptr;
    ForEachLoadedObject([&](GameObject& o) {
      if (o.name() == "Skill" && o.activeInHierarchy()) copy = &o;
      return copy != nullptr;
    });
    EXPECT_LT(glm::length(copy->transform().position() - Vec3{1, 0.5f, -3}), 1e-5) << "type " << type;
    // Five shakes after 1.8 s, 0.1 s apart: done at 2.3 s.
    run.world->RunSeconds(2.25);
    EXPECT_EQ(RunningFinishers(run.director()), 1) << "type " << type;
    run.world->RunSeconds(0.1);
    EXPECT_EQ(RunningFinishers(run.director()), 0) << "type " << type;
  }
}

TEST(Finisher, TheCowboyTurnsAndTakesItsGatheringPose) {
  testing::ArenaWorld run;
  ASSERT_TRUE(run.Start());
  PlayerController& hero = run.hero();
  GameObject& start = GameObject::Create("Start Gun");
  GameObject& level2 = GameObject::Create("Level2 Gun");
  GameObject& gathering = GameObject::Create("Gathering");
  gathering.SetActive(false);
  hero.upgradeItems.resize(2);
  hero.upgradeItems[0].items = {&start};
  hero.upgradeItems[1].items = {&level2};
  hero.gathering = &gathering;
  run.director().HeartMissleBlaster(3);
  EXPECT_FALSE(start.activeSelf());
  EXPECT_FALSE(level2.activeSelf());
  EXPECT_TRUE(gathering.activeSelf());
  run.world->RunSeconds(0.25);
  EXPECT_NEAR(hero.transform().localEulerAngles().y, 35, 1e-3);
  // 25 hits 0.1 s apart.
  run.world->RunSeconds(2.2);
  EXPECT_EQ(run.director().RunningRoutines("GatheringBlast"), 1);
  run.world->RunSeconds(0.1);
  EXPECT_EQ(run.director().RunningRoutines("GatheringBlast"), 0);
}

}  // namespace
}  // namespace gl
