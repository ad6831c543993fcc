/*
 * Follows a fever from its start to its end. The tests raise the hero's power and call
 * PlayerStatus to enter it, then leave through the FeverEnder trigger or by calling FeverEnd, and
 * check that speed, view, traps and gear are as they should be. The last test times how the
 * section's pieces appear. View, bar and height change over time, so those are read after the
 * world has run on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "director/fever_ender.h"
#include "hero/run_fixture.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/time.h"

namespace gl {
namespace {

struct FeverTest : ::testing::Test {
  testing::RunWorld run;
  MainSystem* d = nullptr;

  void SetUp() override {
    ASSERT_TRUE(run.Start());
    d = &run.director();
  }
  void Fever() {
    // Setting the power starts nothing by itself; PlayerStatus acts on it and starts the fever.
    run.hero().power = 30;
    run.hero().PlayerStatus();
  }
  FeverEnder& Ender() const { return *d->fever->transform().Find("End")->gameObject().GetComponent<FeverEnder>(); }
  static Transform& At(std::string_view path) { return *testing::RunWorld::Find("Hero").transform().Find(path); }
};

TEST_F(FeverTest, TheEndRestoresNormalSpeedTheViewAndTheTraps) {
  // Fever replaces this 3 with 2, and its end sets 1: the speed from before the fever does not
  // come back.
  d->scrollSpeed = 3;  // a speed trigger before fever
  Fever();
  run.world->RunSeconds(0.6);
  ASSERT_FLOAT_EQ(Camera::main()->fieldOfView, 80);
  ASSERT_EQ(d->scrollSpeed, 2);
  // The animator speed and the time scale are put off their normal 1, so that their restoring can
  // be seen.
  d->playerAnim->speed = 1.8f;
  Time::SetTimeScale(0.1f);

  Ender().OnTriggerEnter(testing::RunWorld::Toucher("Body"));  // only the hero's own volume ends it
  ASSERT_TRUE(d->fever->activeSelf());
  Ender().OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_EQ(d->scrollSpeed, 1);
  EXPECT_TRUE(d->trap->activeSelf());
  EXPECT_FALSE(d->fever->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(d->playerAnim->speed, 1);
  EXPECT_EQ(d->playerAnim->GetFloat("Level3"), 0);
  EXPECT_FALSE(run.hero().feverCheck);
  EXPECT_FALSE(run.hero().feverEffectObj->activeSelf());
  EXPECT_FALSE(run.hero().feverAttack->activeSelf());
  EXPECT_FALSE(run.hero().feverRangeAttack->activeSelf());
  // The view and the bar move back gradually, so they are read a second later, unlike the switches
  // above.
  run.world->RunSeconds(1.1);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 60);
  EXPECT_FLOAT_EQ(d->expBar->transform().position().x, -500);
}

TEST(Fever, ACowboyIsLiftedForFeverAndLoweredAfterWhileAThorKeepsItsGear) {
  struct Case {
    int type;
    float feverY;
  };
  // Type 3 is raised to 0.5 for the fever; type 0 stays on the ground.
  for (const Case c : {Case{3, 0.5f}, Case{0, 0}}) {
    testing::RunWorld fresh;
    ASSERT_TRUE(fresh.Start());
    PlayerController& hero = fresh.hero();
    fresh.roster().HeroDataSetup(c.type);
    fresh.world->RunSeconds(1.1);
    GameObject* start = hero.upgradeItem(0, 0);
    GameObject* level2 = hero.upgradeItem(1, 0);
    BoxCollider& bone = *hero.charaBone(c.type)->GetComponent<BoxCollider>();
    // The two types begin with opposite gear: type 3 with the level 2 item, type 0 with the start
    // item. Fever must swap the pair for type 3 and leave it alone for type 0, and the end must
    // bring back this state.
    start->SetActive(c.type != 3);
    level2->SetActive(c.type == 3);

    hero.power = 30;
    hero.PlayerStatus();  // fever starts here
    EXPECT_FLOAT_EQ(hero.transform().position().y, c.feverY) << c.type;
    EXPECT_TRUE(start->activeSelf()) << c.type;
    EXPECT_FALSE(level2->activeSelf()) << c.type;  // hidden for a Cowboy, never shown for a Thor
    EXPECT_EQ(bone.enabled(), c.type != 3) << c.type;

    fresh.director().FeverEnd();
    fresh.world->RunSeconds(0.15);
    EXPECT_FLOAT_EQ(hero.transform().position().y, 0) << c.type;
    EXPECT_EQ(start->activeSelf(), c.type != 3) << c.type;
    EXPECT_EQ(level2->activeSelf(), c.type == 3) << c.type;
    EXPECT_TRUE(bone.enabled()) << c.type;
  }
}

TEST_F(FeverTest, TheSectionRevealsItsPiecesOneByOneTheFirstTimeItIsShown) {
  Transform& section = d->fever->transform();
  auto shown = [&] {
    int n = 0;
    // Starts at 1 because child 0 is visible as authored and takes no part in the reveal.
    for (int i = 1; i < section.childCount(); ++i) n += section.GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return n;
  };
  Fever();
  run.world->RunFrames(1);
  EXPECT_EQ(shown(), 1);
  std::vector<double> times{run.world->time()};
  // The time limit ends the loop if pieces stop appearing; the size check below then reports it.
  while (shown() < 4 && run.world->time() < 1) {
    const int before = shown();
    run.world->RunFrames(1);
    if (shown() > before) times.push_back(run.world->time());
    EXPECT_LE(shown(), before + 1);
  }
  ASSERT_EQ(times.size(), 4u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    // A piece can appear only on a frame, so a wait of 0.05 s may run over by up to one frame of
    // 1/60 s, giving gaps between 0.05 and about 0.067 s.
    EXPECT_GE(times[i] - times[i - 1], 0.05 - 1e-6);
    EXPECT_LE(times[i] - times[i - 1], 0.05 + 1.0 / 60 + 1e-6);
  }
  EXPECT_TRUE(section.GetChild(0)->gameObject().activeSelf());  // as authored

  // Shown again later, it reveals nothing more.
  d->fever->SetActive(false);
  // Hidden by hand as a probe: a second reveal would switch it on again within the 0.3 s.
  section.GetChild(2)->gameObject().SetActive(false);
  d->fever->SetActive(true);
  run.world->RunSeconds(0.3);
  EXPECT_FALSE(section.GetChild(2)->gameObject().activeSelf());
}

}  // namespace
}  // namespace gl
