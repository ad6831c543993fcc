/*
 * Checks the timing bar and the giant's stomp by calling their components directly, advancing game
 * time and reading the scene: positions, active objects by name, child counts and running
 * routines. Both setups start the arena world first, since the strikes and damage fields come from
 * the director, then build their own objects by hand and run one more frame before the test acts.
 * Contacts are simulated by passing a collider to OnTriggerEnter, so no test waits for the physics
 * to report one.
 */
#include "boss/boss_attack_system.h"

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "boss/boss_pointer.h"
#include "boss/ogre_attack.h"
#include "platform/animator.h"
#include "platform/ui.h"

namespace gl {
namespace {

// Objects under an inactive parent are left out, as are inactive templates that share a name with
// their copies. The visitor returns false so that the walk carries on past a match.
int ActiveNamed(std::string_view name) {
  int n = 0;
  ForEachLoadedObject([&](GameObject& o) {
    n += o.name() == name && o.activeInHierarchy() ? 1 : 0;
    return false;
  });
  return n;
}

// A timing bar in the arena: end marks at x = -3 and 3, a 1 s sweep, the pointer at 0.
struct BossAttackSystemTest : ::testing::Test {
  testing::ArenaWorld run;
  BossAttackSystem* bar = nullptr;
  GameObject* pointer = nullptr;
  // A plain object apart from the arena's rigidbody boss; the jump after a stop moves this one.
  GameObject* boss = nullptr;
  GameObject* control = nullptr;

  void SetUp() override {
    ASSERT_TRUE(run.Start());
    GameObject& root = GameObject::Create("Bar");
    bar = &root.AddComponent<BossAttackSystem>();
    pointer = &GameObject::Create("Pointer");
    GameObject& left = GameObject::Create("Left");
    left.transform().SetPosition({-3, 0, 0});
    GameObject& right = GameObject::Create("Right");
    right.transform().SetPosition({3, 0, 0});
    control = &GameObject::Create("Control");
    boss = &GameObject::Create("Big Boss");
    boss->transform().SetPosition({2, 0, -20});
    bar->pointer = pointer;
    bar->leftP = &left.transform();
    bar->rightP = &right.transform();
    bar->button = &control->AddComponent<Button>();
    bar->boss = boss;
    bar->speed = 1;
    run.world->RunFrames(1);
  }
  float x() const { return pointer->transform().position().x; }
};

TEST_F(BossAttackSystemTest, ThePointerSweepsRightFirstThenBack) {
  bar->StartPointer();
  // At constant speed from 0 the pointer would be at 2.94 here, outside the 0.01 tolerance, so it
  // has to be closer to the mark than an even sweep would bring it.
  run.world->RunSeconds(0.98);
  EXPECT_NEAR(x(), 3, 0.01);
  run.world->RunSeconds(1.0);
  EXPECT_NEAR(x(), -3, 0.01);
  run.world->RunSeconds(0.5);
  EXPECT_GT(x(), -3);
  EXPECT_LT(x(), 3);
}

TEST_F(BossAttackSystemTest, StoppingMidSweepFreezesThePointerAndTheBossJumps) {
  bar->StartPointer();
  run.world->RunSeconds(0.5);
  bar->StopPointer();
  const float stopped = x();
  EXPECT_GT(stopped, 0.5f);
  EXPECT_LT(stopped, 3);
  EXPECT_FALSE(control->activeSelf());
  EXPECT_EQ(bar->RunningRoutines("StickMover"), 0);
  // The thunderstorm strikes the director's boss at once.
  EXPECT_EQ(ActiveNamed("Skill"), 1);
  run.world->RunSeconds(3);
  EXPECT_EQ(x(), stopped);
  // A slow single jump to 1 unit high and 8 further down the track, over 10 s.
  const Vec3 mid = boss->transform().position();
  EXPECT_LT(mid.z, -20);
  EXPECT_GT(mid.z, -28);
  EXPECT_GT(mid.y, 0.5f);
  // Brings the total to 10.1 s, just past the 10 s jump. The landing point keeps x at 2, takes y
  // to 1 and z from -20 to -28.
  run.world->RunSeconds(7.1);
  EXPECT_LT(glm::length(boss->transform().position() - Vec3{2, 1, -28}), 1e-3);
}

TEST_F(BossAttackSystemTest, ThePointerRecordsTheZoneItTouchedLast) {
  BossPointer& tip = pointer->AddComponent<BossPointer>();
  tip.bossAttackSystem = bar;
  bar->type = "Authored";
  // The tag sits on the child that carries the collider, while the recorded word is the name of
  // its parent, so a zone needs both levels.
  const auto zone = [](const char* name, const char* tag) -> Collider& {
    GameObject& holder = GameObject::Create(name);
    GameObject& volume = GameObject::Create("Volume");
    volume.SetTag(tag);
    volume.transform().SetParent(&holder.transform());
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    return box;
  };
  Collider& good = zone("Good", "Target");
  Collider& perfect = zone("Perfect", "Target");
  Collider& other = zone("Elsewhere", "Untagged");
  tip.OnTriggerEnter(other);
  // The preset word survives, which shows that an untagged volume leaves type as it was rather
  // than clearing it.
  EXPECT_EQ(bar->type, "Authored");
  tip.OnTriggerEnter(perfect);
  tip.OnTriggerEnter(good);
  EXPECT_EQ(bar->type, "Good");
}

// A giant with two hands, and the director's stomp and low damage-field templates.
struct GiantStage {
  testing::ArenaWorld run;
  GameObject* giant = nullptr;
  OgreAttack* ogre = nullptr;
  Transform* leftHand = nullptr;
  Transform* rightHand = nullptr;

  // A constructor cannot hold a fatal assertion, so a failed start leaves ogre null and each test
  // checks that before going on.
  GiantStage() {
    if (!run.Start()) return;
    GameObject& stomp = GameObject::Create("Stomp");
    stomp.SetActive(false);
    GameObject& field = GameObject::Create("Damage Field");
    field.SetActive(false);
    run.director().stomp = &stomp;
    run.director()._damageField = &field;
    giant = &GameObject::Create("Giant");
    giant->transform().SetPosition({0, 0, -30});
    // Feet must be parented before the hands: the new-ogre test relies on it being the first
    // child, at world z = -30 + 2 = -28.
    GameObject& feet = GameObject::Create("Feet");
    feet.transform().SetParent(&giant->transform());
    feet.transform().SetLocalPosition({0, 0, 2});
    GameObject& l = GameObject::Create("Left Hand");
    GameObject& r = GameObject::Create("Right Hand");
    l.transform().SetParent(&giant->transform());
    r.transform().SetParent(&giant->transform());
    leftHand = &l.transform();
    rightHand = &r.transform();
    giant->AddComponent<Animator>();
    ogre = &giant->AddComponent<OgreAttack>();
    ogre->leftHand = leftHand;
    ogre->rightHand = rightHand;
    run.world->RunFrames(1);
  }
  Animator& anim() const { return *giant->GetComponent<Animator>(); }
  void Touch(std::string_view tag) const { ogre->OnTriggerEnter(testing::ArenaWorld::Toucher(tag)); }
  // A stomp is parented to the hand it comes from, and the hands start with no children, so the
  // child count is the number of stomps.
  static int Stomps(const Transform& hand) { return hand.childCount(); }
  // With no active field the result stays at y = -100, far from any expected spot; with several,
  // the last one visited wins.
  static Vec3 FieldAt() {
    Vec3 p{0, -100, 0};
    ForEachLoadedObject([&](GameObject& o) {
      if (o.name() == "Damage Field" && o.activeInHierarchy()) p = o.transform().position();
      return false;
    });
    return p;
  }
};

TEST(OgreAttack, OnlyTheHerosBodyStartsAStomp) {
  GiantStage g;
  ASSERT_TRUE(g.ogre);
  g.Touch("Player");
  EXPECT_EQ(g.ogre->RunningRoutines("Stomp"), 0);
  EXPECT_FALSE(g.anim().GetBool("Attack"));
}

TEST(OgreAttack, HandsComeDownAfterTheirDelay) {
  struct Case {
    bool doubleHands;
    const char* parameter;
    float delay;
    int rightStomps;
  };
  // Both cases raise Attack, and the one-handed case raises Slash as well. The hands are sampled
  // 0.05 s before and after the delay: at 0.95 and 1.05 s for two hands, at 1.15 and 1.25 s for
  // one.
  for (const Case c : {Case{true, "Attack", 1.0f, 1}, Case{false, "Slash", 1.2f, 0}}) {
    GiantStage g;
    ASSERT_TRUE(g.ogre);
    g.ogre->doubleHands = c.doubleHands;
    g.Touch("Body");
    EXPECT_TRUE(g.anim().GetBool("Attack")) << c.parameter;
    EXPECT_TRUE(g.anim().GetBool(c.parameter)) << c.parameter;
    EXPECT_EQ(ActiveNamed("Damage Field"), 1) << c.parameter;
    EXPECT_LT(glm::length(GiantStage::FieldAt() - Vec3{0, 0, -30}), 1e-5) << c.parameter;
    g.run.world->RunSeconds(c.delay - 0.05);
    EXPECT_EQ(GiantStage::Stomps(*g.leftHand), 0) << c.parameter;
    g.run.world->RunSeconds(0.1);
    EXPECT_EQ(GiantStage::Stomps(*g.leftHand), 1) << c.parameter;
    EXPECT_EQ(GiantStage::Stomps(*g.rightHand), c.rightStomps) << c.parameter;
  }
}

TEST(OgreAttack, ANewOgreLaysItsFieldAtItsFirstChild) {
  GiantStage g;
  ASSERT_TRUE(g.ogre);
  g.ogre->newOgre = true;
  g.Touch("Body");
  EXPECT_LT(glm::length(GiantStage::FieldAt() - Vec3{0, 0, -28}), 1e-5);
}

TEST(OgreAttack, AGiantTouchedTwiceStompsTwice) {
  GiantStage g;
  ASSERT_TRUE(g.ogre);
  g.Touch("Body");
  g.run.world->RunSeconds(0.5);
  g.Touch("Body");
  // The first routine is still waiting at 0.5 s, and the second touch neither replaces nor
  // restarts it.
  EXPECT_EQ(g.ogre->RunningRoutines("Stomp"), 2);
  // Ends 1.8 s after the first touch. The second stomp is due at 1.5 s with two hands or 1.7 s
  // with one, so both have landed in either mode.
  g.run.world->RunSeconds(1.3);
  EXPECT_EQ(GiantStage::Stomps(*g.leftHand), 2);
  EXPECT_EQ(ActiveNamed("Damage Field"), 2);
}

}  // namespace
}  // namespace gl
