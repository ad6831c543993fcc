/*
 * Checks how the roster deals the weapons and how a change of hero type reaches the hero. The
 * dealing tests build a world of their own, the first a full stage per seed, the second just a
 * pool manager and a roster. The change tests share a fixture with a started stage: they call
 * HeroDataSetup and then run the world for just over a second, because the new body and props
 * appear only after that delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "hero/run_fixture.h"
#include "platform/log.h"

namespace gl {
namespace {

// One pool that only its own hero type fills: Thor, Lover, Berserker.
int HeroPool(const PoolManager& pools, int type) {
  // An unknown type gives -1, which matches neither 0 nor 80, so a pick outside 0 to 2 fails the
  // pool checks.
  switch (type) {
    case 0: return pools._Thor2.Count();
    case 1: return pools._LoverShot1.Count();
    case 2: return pools._sword1.Count();
    default: return -1;
  }
}

TEST(HeroLoadout, ThreeWeaponsGiveAPermutationAndFillThePoolsOfTheSecondAndThirdPicksOnly) {
  std::set<int> firstPicks;
  // One seed could show a permutation but not that the order varies; the first picks gathered over
  // eight worlds must hold at least two values.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    testing::RunWorld run(testing::RunOptions(seed));
    ASSERT_TRUE(run.Start());
    std::vector<int32_t> picks = run.roster().itemNums;
    ASSERT_EQ(picks.size(), 3u);
    firstPicks.insert(picks[0]);
    EXPECT_EQ(HeroPool(run.pools(), picks[0]), 0) << "seed " << seed;
    EXPECT_EQ(HeroPool(run.pools(), picks[1]), 80) << "seed " << seed;
    EXPECT_EQ(HeroPool(run.pools(), picks[2]), 80) << "seed " << seed;
    // Sorted last, because the pool checks above depend on the drawn order.
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<int32_t>{0, 1, 2})) << "seed " << seed;
  }
  EXPECT_GT(firstPicks.size(), 1u);  // the order is drawn, not fixed
}

TEST(HeroLoadout, FewerThanThreeWeaponsAreEachOfferedOnce) {
  World world{WorldOptions{.quietLog = true}};
  GameObject::Create("Pools").AddComponent<PoolManager>();
  HeroDataSystem& roster = GameObject::Create("Roster").AddComponent<HeroDataSystem>();
  // With no weapons yet the call must simply leave the picks empty; the second call then deals
  // two.
  roster.CallWeapons();
  EXPECT_TRUE(roster.itemNums.empty());
  roster.weapons.resize(2);
  roster.CallWeapons();
  ASSERT_EQ(roster.itemNums.size(), 2u);
  EXPECT_NE(roster.itemNums[0], roster.itemNums[1]);
  EXPECT_TRUE(Log::Contains("fewer than three weapons"));
}

struct HeroChangeTest : ::testing::Test {
  testing::RunWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }
  static Transform& At(std::string_view path) { return *testing::RunWorld::Find("Hero").transform().Find(path); }
};

TEST_F(HeroChangeTest, ABerserkerGetsItsBackPieceAtTheHerosSecondChildASecondLater) {
  GameObject& back = testing::RunWorld::Find("Berserker Back");
  const Vec3 before = back.transform().position();
  run.roster().HeroDataSetup(2);
  EXPECT_EQ(run.hero().type, 2);
  // 0.9 s and then 1.1 s in total bracket the one-second delay.
  run.world->RunSeconds(0.9);
  EXPECT_EQ(back.transform().position(), before);
  run.world->RunSeconds(0.2);
  EXPECT_EQ(back.transform().parent(), &run.hero().transform());
  EXPECT_NEAR(glm::distance(back.transform().position(), run.hero().transform().GetChild(1)->position()), 0, 1e-5f);
  EXPECT_TRUE(At("Runner/Bodies/Berserker Model").gameObject().activeSelf());

  // Another type leaves the piece where it is.
  back.transform().SetParent(nullptr, true);
  // Detached first, so the hero's movement cannot carry the piece away from this point.
  back.transform().SetPosition({5, 5, 5});
  run.roster().HeroDataSetup(3);
  run.world->RunSeconds(1.1);
  EXPECT_EQ(back.transform().position(), (Vec3{5, 5, 5}));
  EXPECT_FALSE(At("Runner/Bodies/Berserker Model").gameObject().activeSelf());
  EXPECT_TRUE(At("Runner/Bodies/Cowboy Model").gameObject().activeSelf());
}

// With old and new body the same object, hiding has to come before showing, or the body would end
// up off.
TEST_F(HeroChangeTest, TheSameTypeAgainSwapsTheSameBodyOffAndOn) {
  run.roster().HeroDataSetup(0);
  EXPECT_EQ(run.roster().RunningRoutines("HeroChange"), 1);
  run.world->RunSeconds(1.1);
  EXPECT_TRUE(At("Runner/Bodies/Thor Model").gameObject().activeSelf());
  EXPECT_EQ(run.context().playerAnim->controller, "ThorController");
  // The record's effects and props now belong to the hero, the director and the intro.
  EXPECT_EQ(run.context().slamEffect.get(), run.roster().heros[0].slamEffect.get());
  EXPECT_EQ(run.hero().headT.get(), &At("Runner/Head Spot"));
  EXPECT_EQ(run.start().hammer->name(), "Thor Prop");
  EXPECT_EQ(run.start().hammerPos->gameObject().name(), "Hammer Spot");
}

}  // namespace
}  // namespace gl
