/*
 * Exercises the traps against a running stage. Traps that react to contact have their trigger
 * handlers called directly with a chosen collider, so no test depends on physics finding an
 * overlap; the mover, the saws and the sign are driven by time alone. The outcome is read from the
 * shared hero (power, level, fever flags), from the active state of objects and from the damage
 * pool. Timed checks sit a little before and a little after the expected moment, so a frame's
 * rounding does not decide them.
 */
#include <gtest/gtest.h>

#include "enemies/block_red_sign.h"
#include "enemies/damage_trap.h"
#include "enemies/fire_trap.h"
#include "enemies/missle_trap.h"
#include "enemies/saw_sponner.h"
#include "enemies/stone_attackker.h"
#include "enemies/stone_trap.h"
#include "enemies/track_world.h"
#include "enemies/trap_mover.h"
#include "platform/camera.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

struct TrapsTest : ::testing::Test {
  testing::TrackWorld track;
  // Stays null until SetUp has loaded the stage, since the controller's instance belongs to that
  // world.
  PlayerController* hero = nullptr;

  void SetUp() override {
    ASSERT_TRUE(track.Start());
    hero = &track.hero();
  }
  // A trap of type T on a new object under the stage's trap group, started.
  template <class T>
  T& Trap() {
    GameObject& o = GameObject::Create("Trap");
    o.transform().SetParent(&track.director().trap->transform(), false);
    o.transform().SetPosition({0, 0, -5});
    T& trap = o.AddComponent<T>();
    // This frame starts the component before the caller has set its fields, so a test using this
    // helper fills in references such as the stone or the missile only afterwards.
    track.world->RunFrames(1);
    return trap;
  }
};

// Entry costs a point at once, 12 to 11. The next are gone by 0.55 s (10) and 1.05 s (9), while
// the level keeps the value derived from 12.
TEST_F(TrapsTest, FireDrainsAPowerEveryHalfSecondWhileInsideWithoutAStatusRefresh) {
  hero->power = 12;
  hero->PlayerStatus();
  ASSERT_EQ(hero->level, 1);
  FireTrap& fire = Trap<FireTrap>();
  Collider& player = testing::TrackWorld::Toucher("Player");

  // Fire ignores the "Body" collider that sets off other traps here; it answers to "Player".
  fire.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_EQ(hero->power, 12);
  fire.OnTriggerEnter(player);
  EXPECT_EQ(hero->power, 11);
  track.world->RunSeconds(0.45);
  EXPECT_EQ(hero->power, 11);
  track.world->RunSeconds(0.1);
  EXPECT_EQ(hero->power, 10);
  track.world->RunSeconds(0.5);
  EXPECT_EQ(hero->power, 9);
  EXPECT_EQ(hero->level, 1);  // re-derived only by the next refresh elsewhere

  fire.OnTriggerExit(player);
  // Two seconds would hold four more half-second drains, so an unchanged 9 shows that leaving
  // ended the routine.
  track.world->RunSeconds(2);
  EXPECT_EQ(hero->power, 9);
}

// A hit takes three power: 12 becomes 9 and 5 becomes 2. The unarmed hero loses with 2 left, so it
// is the missing weapon that ends the run, not empty power. Once fever has been reached, power is
// untouched and the trap disappears instead.
TEST(DamageTrap, EndsAnUnarmedRunAndSparesAHeroThatHasReachedFever) {
  struct Case {
    bool armed;
    bool feverReached;
    bool lost;
    float power;
    bool trapStays;
  };
  for (const Case c : {Case{false, false, true, 2, true}, Case{true, false, false, 9, true},
                       Case{true, true, false, 12, false}, Case{false, true, true, 5, false}}) {
    // Each case loads its own world, because a lost run, a raised fever flag or a spent burst
    // would carry over into the next.
    testing::TrackWorld track;
    ASSERT_TRUE(track.Start());
    PlayerController& hero = track.hero();
    hero.power = c.armed ? 12 : 5;
    hero.getWeapon = c.armed;
    // Fever was reached in this run and has ended since.
    hero.feverSwitch = c.feverReached;
    GameObject& o = GameObject::Create("Spikes");
    DamageTrap& trap = o.AddComponent<DamageTrap>();
    track.world->RunFrames(1);
    // Taking a burst out of the pool lowers its count, so before minus after is 1 for a hit and 0
    // for a spared hero.
    const int bursts = track.pools()._damage.Count();

    trap.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
    SCOPED_TRACE(::testing::Message() << "armed " << c.armed << ", fever reached " << c.feverReached);
    EXPECT_EQ(track.lost(), c.lost);
    EXPECT_EQ(track.anim().GetFloat("Fail"), c.lost ? 1 : 0);
    EXPECT_EQ(hero.power, c.power);
    EXPECT_EQ(o.activeSelf(), c.trapStays);
    EXPECT_EQ(bursts - track.pools()._damage.Count(), c.trapStays ? 1 : 0);
  }
}

TEST_F(TrapsTest, AFallingStoneCostsThreePowerOutsideFeverAndNothingInIt) {
  GameObject& holder = GameObject::Create("Stone Trap");
  holder.AddComponent<BoxCollider>();
  GameObject& cover = GameObject::Create("Cover");
  cover.transform().SetParent(&holder.transform());
  GameObject& piece = GameObject::Create("Piece");
  piece.transform().SetParent(&holder.transform());
  GameObject& stone = GameObject::Create("Stone");
  stone.transform().SetParent(&holder.transform());
  StoneAttackker& attack = stone.AddComponent<StoneAttackker>();
  track.world->RunFrames(1);
  Collider& body = testing::TrackWorld::Toucher("Body");

  hero->power = 12;
  // The stone goes by feverCheck, fever running now, whereas the damage trap above goes by
  // feverSwitch, which stays set after fever has ended.
  hero->feverCheck = true;
  attack.OnTriggerEnter(body);
  EXPECT_EQ(hero->power, 12);
  EXPECT_TRUE(stone.activeSelf());

  // On the floor it breaks its trap open.
  attack.OnTriggerEnter(testing::TrackWorld::Toucher("Floor"));
  EXPECT_FALSE(holder.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(piece.activeSelf());
  EXPECT_TRUE(cover.activeSelf());

  hero->feverCheck = false;
  attack.OnTriggerEnter(body);
  EXPECT_EQ(hero->power, 9);
  EXPECT_EQ(hero->level, 0);
  EXPECT_FALSE(stone.activeSelf());
}

TEST_F(TrapsTest, AStoneTrapDropsItsStoneOrIsSmashedInFever) {
  StoneTrap& trap = Trap<StoneTrap>();
  GameObject& stone = GameObject::Create("Stone");
  Rigidbody& body = stone.AddComponent<Rigidbody>();
  // The stone waits hidden and kinematic; contact must both show it and release it to physics, or
  // it would hang in place.
  body.SetIsKinematic(true);
  stone.SetActive(false);
  GameObject& marker = GameObject::Create("Marker");
  marker.SetActive(false);
  trap.stone = &body;
  trap.target = &marker;

  trap.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_TRUE(stone.activeSelf());
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_FALSE(body.isKinematic());

  // This trap is given no stone or marker, so the fever path has to work without them.
  StoneTrap& smashed = Trap<StoneTrap>();
  hero->feverCheck = true;
  smashed.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_FALSE(smashed.gameObject().activeSelf());
}

// Times count from the contact: at 0.95 s the missile is visible but still at z -10, and by 3.05 s
// it has reached -10 + 25 = 15 and the trap is off.
TEST_F(TrapsTest, AMissileFliesTwentyFiveUnitsAndItsTrapIsGoneThreeSecondsAfterLaunch) {
  MissleTrap& trap = Trap<MissleTrap>();
  GameObject& missile = GameObject::Create("Missile");
  missile.transform().SetPosition({0, 1, -10});
  missile.SetActive(false);
  GameObject& marker = GameObject::Create("Marker");
  marker.SetActive(false);
  trap.missle = &missile.transform();
  trap.target = &marker.transform();

  trap.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_TRUE(missile.activeSelf());
  EXPECT_EQ(marker.transform().parent(), &Camera::main()->transform());
  track.world->RunSeconds(0.95);
  EXPECT_EQ(missile.transform().position().z, -10);
  track.world->RunSeconds(2.1);
  EXPECT_NEAR(missile.transform().position().z, 15, 1e-3f);
  EXPECT_FALSE(trap.gameObject().activeSelf());
}

// A hero in fever smashes a missile trap as it does a stone trap: the trap is gone at once
// and launches nothing.
TEST_F(TrapsTest, AMissileTrapMetInFeverIsSmashedAndLaunchesNothing) {
  MissleTrap& trap = Trap<MissleTrap>();
  GameObject& missile = GameObject::Create("Missile");
  missile.SetActive(false);
  GameObject& marker = GameObject::Create("Marker");
  marker.SetActive(false);
  trap.missle = &missile.transform();
  trap.target = &marker.transform();
  hero->feverCheck = true;

  trap.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_FALSE(trap.gameObject().activeSelf());
  EXPECT_FALSE(missile.activeSelf());
  EXPECT_FALSE(marker.activeSelf());
  // A launch would have moved the marker under the camera, so a null parent shows that step was
  // skipped too.
  EXPECT_EQ(marker.transform().parent(), nullptr);
}

TEST_F(TrapsTest, AMoverGoesOutAndBackFromWhereItStandsAtEachMove) {
  GameObject& o = GameObject::Create("Mover");
  o.transform().SetPosition({1, 0, -5});
  // Added by hand rather than through Trap, so that the distances and times are set before the
  // first frame starts the mover.
  TrapMover& mover = o.AddComponent<TrapMover>();
  mover.side = true;
  mover.moveIns = 2;
  mover.moveDuration = 0.5f;
  mover.moveTurm = 0.5f;
  track.world->RunFrames(1);
  // A move and a pause of 0.5 s each make a one-second beat, so the checks at 0.9, 1.9 and 2.9 s
  // each fall in the pause after a move: x is 3, 1, then 3 again.
  track.world->RunSeconds(0.9);
  EXPECT_NEAR(mover.transform().position().x, 3, 1e-4f);
  track.world->RunSeconds(1);
  EXPECT_NEAR(mover.transform().position().x, 1, 1e-4f);
  track.world->RunSeconds(1);
  EXPECT_NEAR(mover.transform().position().x, 3, 1e-4f);
}

TEST_F(TrapsTest, SawsComeOutOneByOneAfterTwoSecondsAndASignVanishesAfterOne) {
  SawSponner& saws = Trap<SawSponner>();
  GameObject* blades[2];
  for (GameObject*& blade : blades) {
    blade = &GameObject::Create("Saw");
    // The blades join after the spawner's first frame, hidden, and are expected to appear in the
    // order they were added.
    blade->transform().SetParent(&saws.transform());
    blade->SetActive(false);
  }
  BlockRedSign& sign = Trap<BlockRedSign>();
  track.world->RunSeconds(1.05);
  EXPECT_FALSE(sign.gameObject().activeSelf());
  // Running total since the sign's first frame: 1.95 s here with no blade out, 2.03 s with the
  // first, 2.13 s with the second.
  track.world->RunSeconds(0.9);
  EXPECT_FALSE(blades[0]->activeSelf());
  track.world->RunSeconds(0.08);
  EXPECT_TRUE(blades[0]->activeSelf());
  EXPECT_FALSE(blades[1]->activeSelf());
  track.world->RunSeconds(0.1);
  EXPECT_TRUE(blades[1]->activeSelf());
  track.world->RunSeconds(0.1);
  // With no blade left to show, the routine must finish rather than keep waiting.
  EXPECT_EQ(saws.RunningRoutines("Spawn"), 0);
}

}  // namespace
}  // namespace gl
