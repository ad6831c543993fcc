/*
 * Touches track volumes by calling their trigger methods directly, without moving the hero into
 * them, then reads the effect on the hero, the animator, time or the run's context. Most volumes
 * come from the Volume helper, which runs one frame so that the component has started before it is
 * touched. The gate test builds a new world for each power and starts from the gate's animation
 * event instead.
 */
#include <gtest/gtest.h>

#include "hero/down_controller.h"
#include "hero/gate_controller.h"
#include "hero/jump_controller.h"
#include "hero/last_gate.h"
#include "hero/run_fixture.h"
#include "hero/set_item.h"
#include "hero/slow_signer.h"
#include "platform/animator.h"
#include "platform/time.h"

namespace gl {
namespace {

struct TrackVolumesTest : ::testing::Test {
  testing::RunWorld run;
  void SetUp() override { ASSERT_TRUE(run.Start()); }
  template <class T>
  T& Volume(std::string_view name) {
    T& volume = GameObject::Create(name).AddComponent<T>();
    run.world->RunFrames(1);  // started
    return volume;
  }
};

TEST(GateController, TheFiguresJumpAsideAfterTheSlamWithAStormOnlyAtFullPower) {
  // The two powers sit on either side of the limit: 29 gives no storm, 30 does.
  for (const float power : {29.0f, 30.0f}) {
    testing::RunWorld run;
    ASSERT_TRUE(run.Start());
    // The storm is expected under this holder, not under the gate. The gate is switched off at the
    // end, and a child of it would vanish with it.
    GameObject& holder = GameObject::Create("Gate Holder");
    GameObject& gateObject = GameObject::Create("Figure Gate");
    gateObject.transform().SetParent(&holder.transform(), false);
    GateController& gate = gateObject.AddComponent<GateController>();
    GameObject& figure = GameObject::Create("Figure");
    GameObject& spot = GameObject::Create("Spot");
    spot.transform().SetPosition({3, 0, -10});
    gate.animator = "FigureFall";
    // The three lists run in parallel: index 0 is the same figure's animator, its transform and
    // the spot it jumps to.
    gate.guys = {Ref<Animator>(&figure.AddComponent<Animator>())};
    gate.guysT = {Ref<Transform>(&figure.transform())};
    gate.guysPos = {Ref<Transform>(&spot.transform())};
    gate.point = &GameObject::Create("Slam Point").transform();
    run.world->RunFrames(1);

    gate.ChangeAnim();
    run.world->RunSeconds(0.5);
    run.hero().power = power;  // read when the routine looks, 0.6 s after the event
    // Now 0.65 s after the event, just past the 0.6 s look at the power.
    run.world->RunSeconds(0.15);
    EXPECT_EQ(static_cast<bool>(gate.thunder), power >= 30) << power;
    if (gate.thunder) {
      EXPECT_EQ(gate.thunder->transform().parent(), &holder.transform());
      EXPECT_TRUE(gate.thunder->activeSelf());
    }
    EXPECT_EQ(gate.guys[0]->controller, "FigureFall");
    run.world->RunSeconds(0.5);
    EXPECT_NEAR(glm::distance(figure.transform().position(), spot.transform().position()), 0, 1e-4f);
    EXPECT_FALSE(gateObject.activeSelf());
  }
}

TEST_F(TrackVolumesTest, AJumpPadHopsTheHeroRootAndEndsTheJumpPose) {
  JumpController& pad = Volume<JumpController>("Jump Pad");
  Animator& anim = *run.context().playerAnim;
  // Set to 1 beforehand so that the reset has something to clear.
  anim.SetFloat("Running", 1);
  Transform& root = run.context().player->transform();
  pad.OnTriggerEnter(testing::RunWorld::Toucher("Body"));
  EXPECT_EQ(anim.GetFloat("jump"), 0);
  pad.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_EQ(anim.GetFloat("jump"), 1);
  EXPECT_EQ(anim.GetFloat("Running"), 0);  // the animator was reset
  // The hop is still in the air at 0.4 s and down by 0.9 s, but the pose outlasts the landing and
  // is cleared only by 1.25 s.
  run.world->RunSeconds(0.4);
  EXPECT_GT(root.position().y, 0.5f);
  run.world->RunSeconds(0.5);
  EXPECT_NEAR(root.position().y, 0, 1e-4f);
  EXPECT_EQ(anim.GetFloat("jump"), 1);
  run.world->RunSeconds(0.35);
  EXPECT_EQ(anim.GetFloat("jump"), 0);
}

TEST_F(TrackVolumesTest, TheLastGateDropsTheBodyColliderOfARangedHeroOnly) {
  LastGate& gate = Volume<LastGate>("Last Gate");
  for (const int type : {0, 3}) {
    run.hero().type = type;
    // The melee flag is set by hand along with the type, as changing the type field alone does not
    // go through the roster. Type 0 stands for melee here, type 3 for ranged.
    run.hero().meelee = type == 0;
    BoxCollider& bone = *run.hero().charaBone(type)->GetComponent<BoxCollider>();
    gate.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
    EXPECT_EQ(bone.enabled(), type == 0) << type;
  }
}

TEST_F(TrackVolumesTest, ABossContactPulsesAndHidesTheFirstChild) {
  DownController& down = Volume<DownController>("Boss Contact");
  GameObject& first = GameObject::Create("Sign");
  first.transform().SetParent(&down.transform(), false);
  // Compared as a difference, so pulses from before the contact don't matter.
  const int pulses = run.pulses();
  down.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_TRUE(first.activeSelf());
  down.OnTriggerEnter(testing::RunWorld::Toucher("Boss"));
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(run.pulses(), pulses + 1);
}

TEST_F(TrackVolumesTest, ASlowSignerSlowsTimeLikeTheGateGroupAndStoresTheNormalStep) {
  // Set before the volume is made, because the normal step is stored by the time its first frame
  // has run.
  Time::SetFixedDeltaTime(0.01f);
  SlowSigner& signer = Volume<SlowSigner>("Slow Signer");
  EXPECT_FLOAT_EQ(run.context().baseTime, 0.01f);
  signer.OnTriggerEnter(testing::RunWorld::Toucher("Body"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  signer.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  // The physics step shrinks with the time scale: 0.01 x 0.1 = 0.001.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
  EXPECT_FLOAT_EQ(run.steering().swaipeDic, 1.5f);
  // The same signer is entered again: the volume does not remember its first touch, so 1.5 becomes
  // 3.
  signer.OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_FLOAT_EQ(run.steering().swaipeDic, 3);  // each volume entered doubles it
}

TEST_F(TrackVolumesTest, TheItemContainerRegistersWithTheDirector) {
  SetItem& container = Volume<SetItem>("Other Items");
  // No touch is needed; the start frame alone puts the container in the context.
  EXPECT_EQ(run.context().items.get(), &container.gameObject());
}

}  // namespace
}  // namespace gl
