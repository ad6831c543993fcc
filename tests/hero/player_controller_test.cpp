/*
 * Drives the hero's power and checks what follows from it: levels, gear, gates, fever and the end
 * of the run. Power changes either through an item whose OnTriggerEnter is called by hand, or
 * through SetPower, which writes the value and has PlayerStatus evaluate it at once. Immediate
 * results are checked right after the call; scaling, zoom and delayed calls are checked after
 * running the world for a set time.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "hero/power_item.h"
#include "hero/run_fixture.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/ui.h"

namespace gl {
namespace {

// Returning false keeps the walk going to the next object. An object under an inactive parent is
// not counted, unlike in ActiveAt, which looks at the object's own flag alone.
int CountActive(std::string_view name) {
  int n = 0;
  ForEachLoadedObject([&](GameObject& o) {
    n += o.activeInHierarchy() && o.name() == name ? 1 : 0;
    return false;
  });
  return n;
}

// The path starts at Hero, above the runner. A path that does not exist also reads as inactive, so
// check the spelling when expecting false.
bool ActiveAt(std::string_view path) {
  Transform* t = testing::RunWorld::Find("Hero").transform().Find(path);
  return t && t->gameObject().activeSelf();
}

// The stage a moment after its start, with the first items placed and their pick-up
// components started.
struct PlayerControllerTest : ::testing::Test {
  testing::RunWorld run;
  // Filled in SetUp, since the instances are there only once the stage has started; the world owns
  // them.
  PlayerController* hero = nullptr;
  MainSystem* director = nullptr;
  StageContext* stage = nullptr;

  void SetUp() override {
    ASSERT_TRUE(run.Start());
    run.world->RunSeconds(0.1);
    hero = &run.hero();
    director = &run.director();
    stage = &run.context();
  }
  // The frame run here lets the item's component start before a test touches it. Time therefore
  // passes with each call, so take items before reading counts that must not move.
  PowerItem& Item() {
    GameObject* item = PoolManager::GetItems(testing::RunWorld::Find("Items").transform());
    run.world->RunFrames(1);
    return *item->GetComponent<PowerItem>();
  }
  float Param(std::string_view name) const { return stage->playerAnim->GetFloat(name); }
  void SetPower(float power) {
    hero->power = power;
    hero->PlayerStatus();
  }
};

TEST_F(PlayerControllerTest, FiveItemsOfPowerOneFromZeroReachExactlyTenAndRaiseTheGatesOnce) {
  Collider& body = testing::RunWorld::Toucher("Body");
  std::vector<PowerItem*> items;
  // All five are taken before the first contact, so no frame runs between the contacts.
  for (int i = 0; i < 5; ++i) items.push_back(&Item());
  const int greens = run.pools()._green.Count();
  for (int i = 0; i < 5; ++i) {
    // Checked before each contact, the fifth included: power is then 8, and the last item's 2
    // brings it to 10.
    EXPECT_FALSE(run.hero().tenChecked());
    items[static_cast<std::size_t>(i)]->OnTriggerEnter(body);
  }
  EXPECT_EQ(hero->power, 10);
  EXPECT_EQ(hero->level, 1);
  EXPECT_TRUE(hero->tenChecked());
  EXPECT_EQ(run.gateGroup().RunningRoutines("Weapons"), 1);
  EXPECT_EQ(run.pulses(), 5);
  EXPECT_EQ(run.pools()._green.Count(), greens - 5);
  for (PowerItem* item : items) EXPECT_FALSE(item->gameObject().activeSelf());
  // The weapon group is brought in line with the camera and onto the track.
  GameObject& weapons = testing::RunWorld::Find("Weapons");
  EXPECT_EQ(weapons.transform().position().x, Camera::main()->transform().position().x);
  EXPECT_EQ(weapons.transform().parent(), &stage->fieldBlock->transform());

  // Gives the gates time to travel to their marks.
  run.world->RunSeconds(0.2);
  for (int i = 0; i < 3; ++i) {
    GameObject& gate = *run.gateGroup().gates[static_cast<std::size_t>(i)];
    EXPECT_TRUE(gate.activeSelf());
    const Vec3 to = run.gateGroup().gatePos[static_cast<std::size_t>(i)]->position();
    EXPECT_NEAR(glm::distance(gate.transform().position(), to), 0, 1e-4f);
  }
  EXPECT_TRUE(run.gateGroup().gatePos[0]->GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(hero->boom->activeSelf());  // flashed on and straight off

  // Standing at 10 again raises nothing more.
  hero->power = 8;
  // 8 + 2 lands on ten a second time. Zero running routines shows both that the first raising has
  // ended and that no other began.
  Item().OnTriggerEnter(body);
  EXPECT_EQ(hero->power, 10);
  EXPECT_EQ(run.gateGroup().RunningRoutines("Weapons"), 0);
}

TEST_F(PlayerControllerTest, PowerPassingTenWithoutEquallingItRaisesNoGates) {
  hero->power = 9;
  // 9 + 2 gives 11. The gates depend on power being equal to ten, not on reaching at least ten.
  Item().OnTriggerEnter(testing::RunWorld::Toucher("Body"));
  EXPECT_EQ(hero->power, 11);
  EXPECT_FALSE(hero->tenChecked());
  EXPECT_EQ(run.gateGroup().RunningRoutines("Weapons"), 0);
}

TEST_F(PlayerControllerTest, BeforeTheWeaponAnItemAtPowerTenOnlyBurstsAndOthersTakeNoPower) {
  // What one contact is expected to do: whether the item goes back to its pool, and by how much
  // the pulses rise and the green pool shrinks.
  struct Case {
    std::string_view tag;
    bool returned;
    int pulses;
    int greens;
  };
  hero->power = 10;
  for (const Case c : {Case{"Body", true, 1, 1}, Case{"Weapon", true, 0, 0}, Case{"Out", true, 0, 0},
                       Case{"Fever", true, 0, 0}, Case{"Untagged", false, 0, 0}}) {
    PowerItem& item = Item();
    const int pulses = run.pulses();
    const int greens = run.pools()._green.Count();
    // Read after Item() has taken its object out, so a returned item shows as exactly one more.
    // The baselines are read anew for each case because earlier cases have already moved them.
    const int queued = run.pools()._items.Count();
    item.OnTriggerEnter(testing::RunWorld::Toucher(c.tag));
    EXPECT_EQ(hero->power, 10) << c.tag;
    EXPECT_EQ(item.gameObject().activeSelf(), !c.returned) << c.tag;
    EXPECT_EQ(run.pools()._items.Count(), queued + (c.returned ? 1 : 0)) << c.tag;
    EXPECT_EQ(run.pulses() - pulses, c.pulses) << c.tag;
    EXPECT_EQ(greens - run.pools()._green.Count(), c.greens) << c.tag;
  }
  // Armed, every item counts again.
  hero->getWeapon = true;
  // Setting getWeapon is not enough by itself; PlayerStatus turns it into weaponChecker, after
  // which an item raises power from 10 to 12.
  hero->PlayerStatus();
  ASSERT_TRUE(hero->weaponChecker);
  Item().OnTriggerEnter(testing::RunWorld::Toucher("Body"));
  EXPECT_EQ(hero->power, 12);
}

TEST_F(PlayerControllerTest, AnItemBackInItsPoolIgnoresTheOtherContactsOfItsStep) {
  PowerItem& item = Item();
  const int queued = run.pools()._items.Count();
  item.OnTriggerEnter(testing::RunWorld::Toucher("Body"));
  // A Weapon contact returns an item too. Without the guard the same object would be queued twice
  // and could later be handed out for two places at once.
  item.OnTriggerEnter(testing::RunWorld::Toucher("Weapon"));
  EXPECT_EQ(hero->power, 2);
  EXPECT_EQ(run.pools()._items.Count(), queued + 1);
}

TEST_F(PlayerControllerTest, PowerThirtyInOneStepPlaysLevelThreeFeverSpeedAndZoomInTheSameCall) {
  // Jumps from below level 2 straight to 30, so the changes of both levels have to play within one
  // call.
  SetPower(30);
  EXPECT_EQ(hero->level, 3);
  EXPECT_TRUE(hero->feverSwitch);
  EXPECT_TRUE(hero->feverCheck);
  EXPECT_TRUE(hero->cameraSwitched());
  EXPECT_EQ(stage->scrollSpeed, 2);
  EXPECT_EQ(director->zoomBuff, 60);
  EXPECT_EQ(Param("Level3"), 1);
  EXPECT_EQ(Param("Level2"), 1);
  EXPECT_TRUE(hero->headChecked());  // the level-2 change plays in the same call
  EXPECT_TRUE(hero->head->activeSelf());
  EXPECT_TRUE(ActiveAt("Runner/Fever Attack"));  // a close-combat hero
  EXPECT_FALSE(ActiveAt("Runner/Fever Range Attack"));
  EXPECT_FALSE(hero->hammer->activeSelf());
  for (const char* piece : {"Gear/Thor Level3 A", "Gear/Thor Level3 B", "Gear/Thor Level3 C"}) EXPECT_TRUE(ActiveAt(std::string("Runner/") + piece));
  ASSERT_TRUE(hero->feverEffectObj);
  EXPECT_TRUE(hero->feverEffectObj->activeSelf());
  EXPECT_EQ(hero->feverEffectObj->transform().parent(), &hero->transform());
  // The stage side of fever, from the director.
  GameObject& fever = *stage->fever;
  EXPECT_TRUE(fever.activeSelf());
  EXPECT_EQ(fever.transform().position(), (Vec3{0, 0, -80}));
  EXPECT_EQ(fever.transform().parent(), stage->fieldBlock->transform().parent());
  EXPECT_FALSE(director->trap->activeSelf());
  EXPECT_EQ(stage->expBar->transform().GetChild(2)->gameObject().GetComponent<Image>()->sprite, "fire");

  run.world->RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 80);
  // By the factor used at level 2, 30 * 0.033 would give 0.99; a full gauge shows that fever sets
  // it separately.
  EXPECT_FLOAT_EQ(hero->level_1->fillAmount, 1);
  run.world->RunSeconds(0.6);
  EXPECT_NEAR(hero->transform().localScale().x, 2, 1e-5f);
  // Fever and the camera change happen once: more power changes neither.
  stage->scrollSpeed = 1;
  // The speed was put back to 1 as a marker: a second start of fever would make it 2 again.
  SetPower(34);
  EXPECT_EQ(stage->scrollSpeed, 1);
  EXPECT_FLOAT_EQ(hero->level_1->fillAmount, 1);  // the gauge no longer follows power
}

TEST_F(PlayerControllerTest, LevelsFollowPowerDownAndUpWithoutReplayingTheLevelTwoChange) {
  SetPower(25);
  EXPECT_EQ(hero->level, 2);
  ASSERT_TRUE(hero->headChecked());
  run.world->RunSeconds(1.1);
  EXPECT_NEAR(hero->transform().localScale().x, 1.5f, 1e-5f);
  EXPECT_FALSE(hero->head->activeSelf());  // Head hid it 0.3 s after the change
  EXPECT_TRUE(ActiveAt("Runner/Gear/Thor Level2"));
  // 25 * 0.033 = 0.825: below fever the gauge follows power.
  EXPECT_NEAR(hero->level_1->fillAmount, 25 * 0.033f, 1e-5f);

  // Dropping to 15 takes back the level and the body scale, from 1.5 to 1.2, but not the gear.
  SetPower(15);
  EXPECT_EQ(hero->level, 1);
  run.world->RunSeconds(1.1);
  EXPECT_NEAR(hero->transform().localScale().x, 1.2f, 1e-5f);
  EXPECT_TRUE(ActiveAt("Runner/Gear/Thor Level2"));  // equipment stays on

  // Level 2 again, but the change has already played: the head stays hidden and no Head call is
  // pending.
  SetPower(20);
  EXPECT_FALSE(hero->head->activeSelf());
  EXPECT_FALSE(hero->IsInvoking("Head"));
}

TEST_F(PlayerControllerTest, PowerZeroEndsTheRunOnlyOnceArmed) {
  // Unarmed, zero power is just level 0; the fail screen needs weaponChecker as well.
  SetPower(0);
  EXPECT_EQ(hero->level, 0);
  EXPECT_FALSE(stage->failCanvas->activeSelf());
  hero->weaponChecker = true;
  SetPower(0);
  EXPECT_TRUE(stage->failCanvas->activeSelf());
}

TEST_F(PlayerControllerTest, TheLoverChangeSpawnsThreeHeadCopiesThenShowsTheLevelTwoGear) {
  run.roster().HeroDataSetup(1);
  run.world->RunSeconds(1.1);
  // Switched on first, so that the level-2 change has something to hide.
  run.start().handHammer->SetActive(true);
  SetPower(20);
  EXPECT_TRUE(hero->headChecked());
  EXPECT_FALSE(run.start().handHammer->activeSelf());
  EXPECT_EQ(CountActive("Head Piece"), 1);  // the first copy at once; the piece itself is hidden
  // The copies are spread over time: one at once, two by 0.05 s and three by 0.15 s, when the gear
  // appears as well.
  run.world->RunSeconds(0.05);
  EXPECT_EQ(CountActive("Head Piece"), 2);
  EXPECT_FALSE(ActiveAt("Runner/Gear/Lover Level2"));
  run.world->RunSeconds(0.1);
  EXPECT_EQ(CountActive("Head Piece"), 3);
  EXPECT_TRUE(ActiveAt("Runner/Gear/Lover Level2"));  // Head has run
  EXPECT_TRUE(hero->IsInvoking("HeadClose"));
}

TEST_F(PlayerControllerTest, TheMusleChangeSwellsTheBodyAndSwapsTheStartingWeapon) {
  run.roster().HeroDataSetup(4);
  run.world->RunSeconds(1.1);  // the Musle body is shown and its controller started
  // Puts the starting weapon on, so the check that it is off afterwards proves a swap.
  hero->upgradeItem(0, 0)->SetActive(true);
  SetPower(20);
  EXPECT_TRUE(ActiveAt("Runner/Gear/Musle Level2"));
  EXPECT_FALSE(ActiveAt("Runner/Gear/Musle Start"));
  // The head piece must have become the hero's last child.
  EXPECT_EQ(hero->transform().GetChild(hero->transform().childCount() - 1)->gameObject().name(), "Head Piece");
  run.world->RunSeconds(2.1);
  // These paths start at the hero's own transform and so lack the Runner prefix that ActiveAt
  // needs. The spine bones grow while the head shrinks to 0.7.
  EXPECT_NEAR(hero->transform().Find("Bodies/Musle Model/Spine")->localScale().x, 1.25f, 1e-5f);
  EXPECT_NEAR(hero->transform().Find("Bodies/Musle Model/Spine1")->localScale().x, 1.15f, 1e-5f);
  EXPECT_NEAR(hero->transform().Find("Bodies/Musle Model/Head")->localScale().x, 0.7f, 1e-5f);
}

}  // namespace
}  // namespace gl
