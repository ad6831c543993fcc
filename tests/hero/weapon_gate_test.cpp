/*
 * Plays the weapon choice from the raised gates to the changed hero. SetUp brings the power to 10,
 * which raises the gates. Taking one sets time and steering back to normal, hands the hero its
 * type and record, starts the intro and begins the fade of the enemies, all within the contact.
 * The body, controller and avatar follow about a second later through the roster's routine.
 */
#include <gtest/gtest.h>

#include "hero/get_weapon_system.h"
#include "hero/run_fixture.h"
#include "platform/animator.h"
#include "platform/time.h"

namespace gl {
namespace {

// The stage with the hero standing at power 10 and the three gates risen in front of it.
struct WeaponGateTest : ::testing::Test {
  testing::RunWorld run;

  void SetUp() override {
    ASSERT_TRUE(run.Start());
    run.world->RunSeconds(0.1);
    run.hero().power = 10;
    run.hero().PlayerStatus();
    run.world->RunSeconds(0.2);
  }
  // The order of the gates is drawn, so a test looks for the type it needs instead of a fixed
  // index. After a failed search the first gate is returned, since a reference must refer to
  // something.
  GetWeaponSystem& GateOfType(int type) {
    for (const Ref<GameObject>& gate : run.gateGroup().gates)
      if (GetWeaponSystem* g = gate->GetComponent<GetWeaponSystem>(); g->type == type) return *g;
    ADD_FAILURE() << "no gate of type " << type;
    return *run.gateGroup().gates[0]->GetComponent<GetWeaponSystem>();
  }
  static bool Shown(std::string_view path) {
    return testing::RunWorld::Find("Hero").transform().Find(path)->gameObject().activeSelf();
  }
};

TEST_F(WeaponGateTest, EachGateShowsItsWeaponAndGivesItsType) {
  const HeroDataSystem& roster = run.roster();
  for (std::size_t i = 0; i < 3; ++i) {
    // The entries of itemNums are positions in the weapon list, not hero types: weapon 1, for
    // example, has type 3.
    const Weapon& w = roster.weapons[static_cast<std::size_t>(roster.itemNums[i])];
    GameObject& gate = *run.gateGroup().gates[i];
    EXPECT_EQ(gate.GetComponent<GetWeaponSystem>()->type, w.type);
    // The weapon model is put under the gate last, so it is the last child.
    Transform& model = *gate.transform().GetChild(gate.transform().childCount() - 1);
    EXPECT_EQ(model.gameObject().name(), w.itemPrefab->name());
    EXPECT_TRUE(model.gameObject().activeInHierarchy());
    EXPECT_NEAR(model.position().y, gate.transform().position().y + w.y, 1e-5f);
    EXPECT_NEAR(model.position().x, gate.transform().position().x, 1e-5f);
  }
}

TEST_F(WeaponGateTest, TakingAGateRestoresTimeTurnsTheHeroAndSwapsTheBodyASecondLater) {
  MainSystem& d = run.director();
  PlayerController& hero = run.hero();
  EXPECT_FLOAT_EQ(d.baseTime, 0.02f);  // stored by the gate group at scene start
  // Time is slowed first, so that there is something for the gate to restore.
  run.gateGroup().OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
  // The slow step is a twentieth of the normal 0.02 although time runs at a tenth, so the normal
  // step cannot be worked back from the time scale and has to come from baseTime.
  ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
  ASSERT_FLOAT_EQ(run.steering().swaipeDic, 1.5f);
  const int greens = run.pools()._green.Count();

  GetWeaponSystem& gate = GateOfType(3);
  gate.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_TRUE(gate.checker);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  // Half of 1.5, which undoes the doubling done when the gate group was entered.
  EXPECT_FLOAT_EQ(run.steering().swaipeDic, 0.75f);
  EXPECT_EQ(hero.type, 3);
  EXPECT_TRUE(hero.getWeapon);
  EXPECT_FALSE(hero.meelee);  // from the Cowboy record
  EXPECT_EQ(hero.upgradeItems[0].items[0]->name(), "Cowboy Start");
  EXPECT_EQ(run.start().hammer->name(), "Cowboy Prop");
  for (const Ref<BoxCollider>& box : d.weaponBoxs) EXPECT_FALSE(box->enabled());
  // The gate's children are hidden one by one, which takes the weapon model away with them.
  for (Transform* child : gate.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
  EXPECT_EQ(run.pools()._green.Count(), greens - 1);
  EXPECT_EQ(d.RunningRoutines("ColorChanger"), 1);

  // The intro plays while the old body still shows.
  run.world->RunSeconds(0.5);
  EXPECT_TRUE(run.start().hammer->activeSelf());
  EXPECT_TRUE(Shown("Runner/Gear/Cowboy Hand"));
  EXPECT_TRUE(Shown("Runner/Gear/Cowboy Start"));
  EXPECT_TRUE(Shown("Runner/Bodies/Thor Model"));
  EXPECT_FALSE(Shown("Runner/Bodies/Cowboy Model"));

  // This makes 1.1 s since the contact, just past the one-second delay of the body swap.
  run.world->RunSeconds(0.6);
  EXPECT_FALSE(Shown("Runner/Bodies/Thor Model"));
  EXPECT_FALSE(Shown("Runner/Bodies/Thor Bone"));
  EXPECT_TRUE(Shown("Runner/Bodies/Cowboy Model"));
  EXPECT_TRUE(Shown("Runner/Bodies/Cowboy Bone"));
  EXPECT_EQ(run.roster().buffTypeShown(), 3);
  EXPECT_EQ(d.playerAnim->controller, "CowboyController");
  EXPECT_EQ(d.playerAnim->avatar, "CowboyAvatar");
  EXPECT_EQ(d.playerAnim->GetFloat("Running"), 1);
  // The enemies have faded most of the way to green.
  const Color c = d.color->color();
  EXPECT_NEAR(c.r, 0.04f, 1e-4f);
  EXPECT_NEAR(c.g, 0.96f, 1e-4f);
}

TEST_F(WeaponGateTest, ASecondContactWithTheSameGateDoesNothing) {
  GetWeaponSystem& gate = GateOfType(1);
  gate.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  ASSERT_EQ(run.hero().type, 1);
  // Slow time and type 0 serve as markers: a second taking would set them to 1 and to type 1.
  Time::SetTimeScale(0.1f);
  run.hero().type = 0;
  gate.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_EQ(run.hero().type, 0);
  // The count of one is the fade begun by the first contact.
  EXPECT_EQ(run.director().RunningRoutines("ColorChanger"), 1);
  // Only the hero's own volume takes a gate.
  GetWeaponSystem& other = GateOfType(0);
  other.OnTriggerEnter(testing::RunWorld::Toucher("Body"));
  EXPECT_FALSE(other.checker);
}

TEST_F(WeaponGateTest, ArmedAfterTheGateAndOnceMorePowerIsCounted) {
  // The power is 10 at this point, so no more is needed for arming than another PlayerStatus call
  // after getWeapon has been set.
  GateOfType(0).OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  // The gate re-reads the hero before it is armed: the next change at 10 or more arms it.
  EXPECT_FALSE(run.hero().weaponChecker);
  run.hero().PlayerStatus();
  EXPECT_TRUE(run.hero().weaponChecker);
}

}  // namespace
}  // namespace gl
