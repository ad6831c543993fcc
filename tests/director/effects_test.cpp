/*
 * Checks what the director's effect calls leave behind in a started stage: how many copies appear,
 * under which parent, and how they are placed and turned. Counts are taken among the children of a
 * target's holder, of the hero's parent or of the scene root, and compared with the count before
 * the call. Zoom and shake are followed as the world runs on, and the vibration is read from the
 * haptics simulator. Each case or fixture test starts its own RunWorld, so effects of one cannot
 * enter the counts of another.
 */
#include <gtest/gtest.h>

#include "hero/run_fixture.h"
#include "platform/camera.h"

namespace gl {
namespace {

// A target with a parent of its own, so the effects placed beside it can be counted.
struct Target {
  GameObject& holder = GameObject::Create("Holder");
  GameObject& target = GameObject::Create("Target");
  Target() {
    holder.transform().SetPosition({4, 0, -20});
    target.transform().SetParent(&holder.transform(), false);
  }
  // Leaves out the target itself, which is also a child of the holder, so a fresh Target reports
  // 0.
  int beside() const { return holder.transform().childCount() - 1; }
};

TEST(Effects, PooledHitEffectsFollowTheHerosType) {
  struct Case {
    int type;
    int splash, range, rangeMulti;
  };
  // Type 0 gets none of the three effects, types 2 and 4 only the splash, and types 1 and 3 all of
  // them.
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}, Case{2, 1, 0, 0}, Case{3, 1, 1, 1}, Case{4, 1, 0, 0}}) {
    testing::RunWorld run;
    ASSERT_TRUE(run.Start());
    MainSystem& d = run.director();
    run.hero().type = c.type;
    Target splash, range, multi;
    d.SplashFX(splash.target.transform());
    d.RangeFX(range.target.transform());
    Transform& heroRoot = *run.hero().transform().parent();
    // Taken right before the call because the hero's parent has children of its own; only the
    // increase belongs to the spread shot.
    const int besideHero = heroRoot.childCount();
    d.RangeMultiFX(multi.target.transform());
    EXPECT_EQ(splash.beside(), c.splash) << c.type;
    EXPECT_EQ(range.beside(), c.range) << c.type;
    EXPECT_EQ(multi.beside(), 0) << c.type;  // the spread shot leaves from the hero
    EXPECT_EQ(heroRoot.childCount() - besideHero, c.rangeMulti) << c.type;
    // Every type shows a plain hit and the shared bursts.
    Target hit;
    d.PhysicFX(hit.target.transform());
    d.GreenFX(hit.target.transform());
    d.DamageFX(hit.target.transform());
    EXPECT_EQ(hit.beside(), 3) << c.type;
  }
}

TEST(Effects, TheMiddleBossEffectOfACowboyAddsTheGunMark) {
  for (const int type : {0, 3}) {
    testing::RunWorld run;
    ASSERT_TRUE(run.Start());
    run.hero().type = type;
    Target t;
    t.target.transform().SetEulerAngles({0, 90, 0});
    run.director().MidderFX(t.target.transform());
    EXPECT_EQ(t.beside(), type == 3 ? 2 : 1);
    // A newly parented object goes to the end of the child list, so the last child is the latest
    // effect.
    Transform& copy = *t.holder.transform().GetChild(t.holder.transform().childCount() - 1);
    EXPECT_TRUE(copy.gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(copy.position(), t.target.transform().position()), 0, 1e-5f);
    EXPECT_NEAR(copy.eulerAngles().y, 90, 1e-3f);
  }
}

struct EffectsTest : ::testing::Test {
  testing::RunWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }
};

TEST_F(EffectsTest, TemplateEffectsAreLiveCopiesPlacedAsTheirTemplateSays) {
  MainSystem& d = run.director();
  Transform& effect = *testing::RunWorld::Find("Templates").transform().Find("Effect");
  // Pitch and yaw differ from each other and from the target's yaw of 90, so the checks can tell
  // whose rotation a copy took.
  effect.SetEulerAngles({10, 30, 0});
  d.damageField = &effect.gameObject();
  Target t;
  t.target.transform().SetEulerAngles({0, 90, 0});
  const int roots = static_cast<int>(SceneManager::ActiveScene().roots().size());
  // With true the copy keeps the template's yaw of 30; with false it is turned to 180 while the
  // template's pitch of 10 stays.
  d.DamageFieldFX(t.target.transform(), true);
  d.DamageFieldFX(t.target.transform(), false);
  const auto& rootsNow = SceneManager::ActiveScene().roots();
  ASSERT_EQ(static_cast<int>(rootsNow.size()), roots + 2);
  // Both copies become scene roots and are appended in call order, so the one made with true is
  // second to last.
  const Transform& kept = rootsNow[rootsNow.size() - 2]->transform();
  const Transform& turned = rootsNow.back()->transform();
  EXPECT_TRUE(kept.gameObject().activeSelf());
  EXPECT_NEAR(glm::distance(kept.position(), t.target.transform().position()), 0, 1e-5f);
  EXPECT_NEAR(kept.eulerAngles().y, 30, 1e-3f);
  EXPECT_NEAR(turned.eulerAngles().x, 10, 1e-3f);
  EXPECT_NEAR(turned.eulerAngles().y, 180, 1e-3f);

  // Attached effects keep their world place under their new parent.
  d.ImpactFX(t.target.transform());
  Transform& impact = *d.fieldBlock->transform().GetChild(d.fieldBlock->transform().childCount() - 1);
  EXPECT_NEAR(glm::distance(impact.position(), t.target.transform().position()), 0, 1e-5f);
  d.CharacterFX();
  EXPECT_EQ(run.hero().transform().GetChild(run.hero().transform().childCount() - 1)->gameObject().name(), "Effect");
  EXPECT_TRUE(d.IsInvoking("ReTakeWeapon"));
  // Switched off by hand so that the pending ReTakeWeapon has something to undo: the item must be
  // on again once the second has passed.
  run.hero().upgradeItem(0, 0)->SetActive(false);
  run.world->RunSeconds(1.05);
  EXPECT_TRUE(run.hero().upgradeItem(0, 0)->activeSelf());
}

// ZoomOut saves the view it finds and then widens to 80. The first call saves 60, the second saves
// the 80 already reached, so ZoomIn goes back to 80 and not to 60.
TEST_F(EffectsTest, ZoomingOutTwiceKeepsTheZoomedViewAsTheOneToComeBackTo) {
  MainSystem& d = run.director();
  Camera& camera = *Camera::main();
  d.ZoomOut();
  EXPECT_EQ(d.zoomBuff, 60);
  run.world->RunSeconds(0.6);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 80);
  d.ZoomOut();
  EXPECT_EQ(d.zoomBuff, 80);
  // Moves the view away from 80, so that ZoomIn has to change it for the last check to pass.
  camera.fieldOfView = 70;
  d.ZoomIn();
  run.world->RunSeconds(0.6);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 80);
}

TEST_F(EffectsTest, ShakingTheCameraEndsWhereItStarted) {
  Transform& camera = Camera::main()->transform();
  const Vec3 start = camera.localPosition();
  run.director().ShakeCamera();
  // Two frames are enough to be displaced; about 0.18 s after the start the camera must be back.
  run.world->RunFrames(2);
  EXPECT_GT(glm::distance(camera.localPosition(), start), 0);
  run.world->RunSeconds(0.15);
  EXPECT_NEAR(glm::distance(camera.localPosition(), start), 0, 1e-5f);
}

TEST_F(EffectsTest, AVibrationIsOneMediumPulseWithoutTheVibrationFallback) {
  HapticsSim& haptics = HapticsSim::Of(*run.world);
  // Clears the counts, so that pulses from starting the stage are not taken for this call's.
  haptics.Reset();
  MainSystem::Vibrate();
  EXPECT_EQ(haptics.pulses(), 1);
  EXPECT_EQ(haptics.pulses(HapticImpact::Medium), 1);
  EXPECT_EQ(haptics.fallbackRequests(), 0);
}

}  // namespace
}  // namespace gl
