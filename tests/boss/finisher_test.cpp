// The director's boss finishers, in the arena fixture.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "arena_fixture.h"
#include "platform/animator.h"
#include "platform/time.h"

namespace gl {
namespace {

// The order matters: the index is the hero type whose finisher has that routine name. The strings
// are lookup keys and must match the director's spelling exactly.
constexpr std::array<const char*, 5> kFinishers{"ThunerStormBlast", "HeartMissleBlast", "CriticalCutterBlast",
                                                "GatheringBlast", "GiantSlamBlast"};

int RunningFinishers(const MainSystem& director) {
  int n = 0;
  for (const char* name : kFinishers) n += director.RunningRoutines(name);
  return n;
}

// Counts active objects alone, so a switched-off object of the same name is left out. Returning
// false from the callback keeps the walk going over the remaining objects.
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
    // No entry has happened here, so the steps are set by hand: 30 points need 10 steps of three.
    run.arena().buff = 10;
    // Despite its name, this call takes the hero type and starts that type's finisher. For types
    // other than 2 it also takes the first charge step at once, 30 to 27.
    run.effects().HeartMissleBlaster(type);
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
    // A long charge is needed: 100 steps at 60 frames a second last about 1.7 s, so it is still
    // running when the routines are counted at 0.65 s and a second one would show.
    run.SetScore(300);
    // The entry fixes 100 steps and starts the fight one second later.
    run.arena().OnTriggerEnter(testing::ArenaWorld::Toucher("Body"));
    while (run.holding().RunningRoutines("HoldingAttack") == 0) run.world->RunFrames(1);
    // The Berserker's first step falls in the frame the fight starts, hence 297. The others wait
    // for their finisher 0.6 s into the fight, which the checks at 0.55 s and 0.65 s enclose.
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
  // Valid types are 0 to 4, so -1 and 5 are the nearest values outside either end.
  for (int type : {-1, 5, 7}) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().type = type;
    run.SetScore(9);
    run.holding().StartHolding();
    // Past 0.6 s, when a finisher would have started. An unchanged score of 9 shows that no charge
    // began either.
    run.world->RunSeconds(0.7);
    EXPECT_EQ(RunningFinishers(run.director()), 0) << "type " << type;
    EXPECT_EQ(run.score().GetScore(), 9) << "type " << type;
    run.world->RunSeconds(1.5);
    EXPECT_FALSE(run.boss().isKinematic()) << "type " << type;
    // Down the track is negative z. By now 2.2 s have passed, just beyond the launch at 2.1 s.
    EXPECT_LT(run.boss().velocity().z, -1) << "type " << type;
  }
}

TEST(Finisher, EveryHitTellsTheBossOneOfItsTwoReactions) {
  testing::ArenaWorld run;
  ASSERT_TRUE(run.Start());
  Animator& boss = *run.context().bossAnim;
  run.effects().HeartMissleBlaster(0);
  std::set<int> seen;
  while (run.director().RunningRoutines("ThunerStormBlast") > 0) {
    // Read before each frame, so the first value is the one set by the call itself. The set must
    // hold exactly 1 and 2, so a resting value seen even once would fail the test.
    seen.insert(boss.GetInteger("Damage"));
    run.world->RunFrames(1);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

// The copies of a pooled effect in play.
std::vector<Vec3> LivePositions(std::string_view name) {
  std::vector<Vec3> out;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.name() == name && o.activeInHierarchy()) out.push_back(o.transform().position());
    return false;
  });
  return out;
}

TEST(Finisher, PooledHitsFallAroundTheHeroRoot) {
  struct Case {
    int type;
    const char* effect;
    std::size_t count;
    Vec3 low, high;  // offsets from the hero root; y absolute for the strikes
    bool groundLevel;
  };
  // Kept off the origin so that offsets from the root cannot be mistaken for world positions. Gun
  // hits, for example, must lie at z = -6 and between y = 1 and y = 3.
  const Vec3 root{1, 0.5f, -3};
  for (const Case c : {Case{0, "Strike", 50, {-1.5f, 0, -3}, {1.5f, 0, 0.2f}, true},
                       Case{3, "Gun Hit", 25, {-1, 0.5f, -3}, {1, 2.5f, -3}, false}}) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.context().player->transform().SetPosition(root);
    run.effects().HeartMissleBlaster(c.type);
    run.world->RunSeconds(3);
    const std::vector<Vec3> hits = LivePositions(c.effect);
    // The hits stay active after the finisher ends, so counting at 3 s gives the total. It also
    // stops an empty list from passing the loop below unchecked.
    ASSERT_EQ(hits.size(), c.count) << c.effect;
    for (const Vec3& p : hits) {
      const Vec3 d = p - root;
      EXPECT_GE(d.x, c.low.x - 1e-4f) << c.effect;
      EXPECT_LE(d.x, c.high.x + 1e-4f) << c.effect;
      // Strikes lie on the ground whatever the root's height, so their y is compared with 0 and
      // the y bounds of the case are not used.
      if (c.groundLevel) {
        EXPECT_EQ(p.y, 0) << c.effect;
      } else {
        EXPECT_GE(d.y, c.low.y - 1e-4f) << c.effect;
        EXPECT_LE(d.y, c.high.y + 1e-4f) << c.effect;
      }
      EXPECT_GE(d.z, c.low.z - 1e-4f) << c.effect;
      EXPECT_LE(d.z, c.high.z + 1e-4f) << c.effect;
    }
  }
}

TEST(Finisher, SkillFinishersCopyTheirTemplateAtTheHero) {
  for (int type : {2, 4}) {
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().transform().SetPosition({1, 0.5f, -3});
    run.effects().HeartMissleBlaster(type);
    // The copy exists as soon as the call returns, before a frame has run.
    ASSERT_EQ(LiveCopies("Skill"), 1) << "type " << type;
    GameObject* copy = nullptr;
    ForEachLoadedObject([&](GameObject& o) {
      if (o.name() == "Skill" && o.activeInHierarchy()) copy = &o;
      // Returning true ends the walk at the first match; the count above has shown that there is
      // just one.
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
  // Switched off first, so that finding it active later proves the finisher turned it on.
  gathering.SetActive(false);
  hero.upgradeItems.resize(2);
  hero.upgradeItems[0].items = {&start};
  hero.upgradeItems[1].items = {&level2};
  hero.gathering = &gathering;
  run.effects().HeartMissleBlaster(3);
  EXPECT_FALSE(start.activeSelf());
  EXPECT_FALSE(level2.activeSelf());
  EXPECT_TRUE(gathering.activeSelf());
  run.world->RunSeconds(0.25);
  // The turn to 35 degrees is complete within a quarter of a second, while the hits are still
  // falling.
  EXPECT_NEAR(hero.transform().localEulerAngles().y, 35, 1e-3);
  // 25 hits 0.1 s apart.
  run.world->RunSeconds(2.2);
  // 25 hits at 0.1 s make 2.5 s: the routine still runs at 2.45 s and has ended by 2.55 s.
  EXPECT_EQ(run.director().RunningRoutines("GatheringBlast"), 1);
  run.world->RunSeconds(0.1);
  EXPECT_EQ(run.director().RunningRoutines("GatheringBlast"), 0);
}

}  // namespace
}  // namespace gl
