/*
 * Plays the hero's start and the intro of each hero type tried here, checking what is visible at
 * chosen moments. The first test loads its scene by hand because it has to press before the scene
 * has started. The other tests share a fixture whose SetUp starts the run; they set the hero's
 * type, start the intro through WeaponON, then step world time and read the animator's Weapon
 * value and the props.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_switcher.h"
#include "hero/run_fixture.h"
#include "platform/animator.h"

namespace gl {
namespace {

TEST(StartManager, APressCountsOnceAndOnlyAfterTheSceneHasStarted) {
  testing::RunWorld run;
  ASSERT_TRUE(SceneSwitcher::Of(*run.world).LoadFile("Stage_3"));
  StartManager& start = run.start();
  start.OnPointerDown({});  // before scene start: not armed yet
  EXPECT_EQ(MainSystem::inst->RunningRoutines("GameController"), 0);

  run.world->RunFrames(1);
  EXPECT_TRUE(start.ready());
  EXPECT_TRUE(start.canvasText->activeSelf());  // the director's prompt, shown
  start.OnPointerDown({});
  EXPECT_EQ(run.director().RunningRoutines("GameController"), 1);
  EXPECT_FALSE(start.canvasText->activeSelf());
  EXPECT_FALSE(start.gameObject().GetComponent<BoxCollider>()->enabled());
  // The first press's routine is still running, so a count of 2 here would mean that one start had
  // been taken twice.
  start.OnPointerDown({});
  EXPECT_EQ(run.director().RunningRoutines("GameController"), 1);
}

struct IntroTest : ::testing::Test {
  testing::RunWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }
  // The hero becomes `type` as a weapon gate makes it: the intro starts, then the roster
  // hands it the type's props in the same frame.
  void Become(int type) {
    // The type goes first because the intro and the roster's props are both chosen by it.
    run.hero().type = type;
    run.start().WeaponON();
    run.control().CallHeroData();
  }
  float Weapon() const { return run.context().playerAnim->GetFloat("Weapon"); }
  static GameObject& Thunder() { return testing::RunWorld::Find("Props").transform().Find("Thunder")->gameObject(); }
};

TEST_F(IntroTest, TheThorHammerFliesInAndLandsInTheHand) {
  Become(0);
  StartManager& start = run.start();
  start.hammer->SetActive(true);
  // The checks fall at 0.15, 0.45 and 0.65 s after the intro starts: Weapon is 1 early on, the
  // hammer is still in sight at 0.45 s, and at 0.65 s the one in the hand has replaced it.
  run.world->RunSeconds(0.15);
  EXPECT_EQ(Weapon(), 1);
  run.world->RunSeconds(0.3);
  EXPECT_TRUE(start.hammer->activeSelf());
  run.world->RunSeconds(0.2);
  EXPECT_EQ(Weapon(), 0);
  EXPECT_TRUE(Thunder().activeSelf());
  EXPECT_FALSE(start.hammer->activeSelf());
  EXPECT_TRUE(start.handHammer->activeSelf());
  const Vec3 spot = start.hammerPos->position() + Vec3{0, 0, -5};
  EXPECT_NEAR(glm::distance(start.hammer->transform().position(), spot), 0, 1e-4f);
}

TEST_F(IntroTest, TheBerserkerPropDropsOntoTheTrackThenFliesToTheHero) {
  Become(2);
  StartManager& start = run.start();
  // Taken before time runs, so the later difference of 2 counts only what joins the track during
  // the drop.
  const int onTrack = run.context().fieldBlock->transform().childCount();
  run.world->RunSeconds(0.65);
  EXPECT_TRUE(start.hammer->activeSelf());
  EXPECT_NEAR(start.hammer->transform().position().y, 0, 1e-4f);
  EXPECT_EQ(start.hammer->transform().parent(), &run.context().fieldBlock->transform());
  EXPECT_EQ(run.context().fieldBlock->transform().childCount(), onTrack + 2);  // the prop and its impact
  run.world->RunSeconds(0.5);
  EXPECT_EQ(Weapon(), 0);
  EXPECT_TRUE(start.handHammer->activeSelf());
  run.world->RunSeconds(0.1);
  EXPECT_FALSE(start.hammer->activeSelf());
}

TEST_F(IntroTest, TheCowboyAndMusleIntrosNeverPutAWeaponInTheHand) {
  for (const int type : {3, 4}) {
    // 0.5 is neither of the values the other intros leave (1 in flight, 0 in the hand), so a write
    // of either would show.
    run.context().playerAnim->SetFloat("Weapon", 0.5f);
    Thunder().SetActive(false);
    Become(type);
    run.world->RunSeconds(1);
    EXPECT_EQ(Weapon(), 0.5f) << type;
    EXPECT_FALSE(Thunder().activeSelf()) << type;
  }
  // The Cowboy's gear was switched on, the Musle's head piece copied onto the hero.
  EXPECT_TRUE(testing::RunWorld::Find("Hero").transform().Find("Runner/Gear/Cowboy Hand")->gameObject().activeSelf());
  Transform& hero = run.hero().transform();
  // Type 4 is played last, so its copy is the hero's last child.
  EXPECT_EQ(hero.GetChild(hero.childCount() - 1)->gameObject().name(), "Head Piece");
}

TEST_F(IntroTest, ATypeOutsideTheRosterPlaysNothing) {
  // The intros tried above use types 0, 2, 3 and 4. WeaponON must take 7 without starting any of
  // the five routines.
  run.hero().type = 7;
  run.start().WeaponON();
  for (const char* intro : {"Thor", "Lover", "Berserker", "Cowboy", "Musle"})
    EXPECT_EQ(run.start().RunningRoutines(intro), 0) << intro;
}

}  // namespace
}  // namespace gl
