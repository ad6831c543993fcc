// Clips, controllers and the animator playing them: sampling, transitions on each kind of
// parameter with their cross-fade, events, speed and time scale, swaps, rest pose, ragdolls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "platform/box_collider.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

Quat AboutX(float degrees) { return EulerToQuat({degrees, 0, 0}); }
float AngleX(const Transform& t) { return glm::degrees(2.0f * std::atan2(t.localRotation().x, t.localRotation().w)); }

// Counts the events the animator sends to its object.
class Receiver final : public Component {
 public:
  int hits = 0;
  int steps = 0;
  void Operations(OperationVisitor& v) override {
    v.Operation("Hit", [this] { ++hits; });
    v.Operation("Step", [this] { ++steps; });
  }
};

// "Arm" swings 0 -> 90 -> 0 degrees about x over a one-second loop, its hand lifting by one;
// "Hit" at 0.25 s. "Hold" raises the arm once, "Step" at its start.
AnimationClip Swing() {
  AnimationClip clip{.name = "Swing", .length = 1, .loop = true};
  BoneCurve arm{.path = "Arm", .interpolation = Interpolation::Linear};
  arm.rotation = {{0, AboutX(0)}, {0.5f, AboutX(90)}, {1, AboutX(0)}};
  BoneCurve hand{.path = "Arm/Hand", .interpolation = Interpolation::Linear};
  hand.position = {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}};
  clip.curves = {arm, hand};
  clip.events = {{0.25f, "Hit"}};
  return clip;
}

AnimationClip Hold() {
  AnimationClip clip{.name = "Hold", .length = 0.5f, .loop = false};
  BoneCurve arm{.path = "Arm", .interpolation = Interpolation::Linear};
  arm.rotation = {{0, AboutX(180)}, {0.5f, AboutX(180)}};
  clip.curves = {arm};
  clip.events = {{0, "Step"}};
  return clip;
}

void AddTestControllers() {
  AnimatorController c{.name = "Test"};
  c.parameters = {{"Go", AnimatorParameterType::Float, 0, 0},
                  {"Damage", AnimatorParameterType::Int, 0, 0},
                  {"Attack", AnimatorParameterType::Bool, 0, 0}};
  c.clips = {Swing(), Hold()};
  c.states = {{"Idle", 0, 0}, {"Swing", 0, 1}, {"Hold", 1, 1}, {"Hit", 1, 1}, {"Attack", 1, 1}};
  using Mode = ConditionMode;
  c.transitions = {
      {.from = 0, .to = 1, .conditions = {{"Go", Mode::Greater, 0.5f}}, .duration = 0.2f},
      {.from = AnimatorTransition::kAnyState, .to = 3, .conditions = {{"Damage", Mode::Equals, 2}}, .duration = 0},
      {.from = AnimatorTransition::kAnyState, .to = 4, .conditions = {{"Attack", Mode::If, 0}}, .duration = 0},
      {.from = 2, .to = 0, .hasExitTime = true, .exitTime = 1, .duration = 0},
      {.from = 1, .to = 2, .conditions = {{"Go", Mode::Less, -0.5f}}, .duration = 0},
  };
  c.entry = 0;
  ASSERT_TRUE(AnimationLibrary::AddController(c));
  AnimatorController other{.name = "Other", .parameters = {{"Extra", AnimatorParameterType::Float, 0.5f, 0.5f}}};
  other.clips = {Hold()};
  other.states = {{"Held", 0, 1}};
  ASSERT_TRUE(AnimationLibrary::AddController(other));
  // A small nod of the arm, keys close together.
  AnimationClip nod{.name = "Nod", .length = 1, .loop = true};
  BoneCurve nodArm{.path = "Arm", .interpolation = Interpolation::Linear};
  nodArm.rotation = {{0, AboutX(0)}, {1, AboutX(20)}};
  nod.curves = {nodArm};
  AnimatorController nodding{.name = "Nodding"};
  nodding.clips = {nod};
  nodding.states = {{"Nod", 0, 1}};
  ASSERT_TRUE(AnimationLibrary::AddController(nodding));
  AnimationLibrary::AddAvatar({"Left", "Left Body"});
  AnimationLibrary::AddAvatar({"Right", "Right Body"});
}

struct AnimatorPlayback : ::testing::Test {
  static void SetUpTestSuite() { AddTestControllers(); }
  World world{WorldOptions{.frameSeconds = 0.1, .quietLog = true}};
  GameObject& figure = GameObject::Create("Figure");
  Transform& arm = GameObject::Create("Arm").transform();
  Transform& hand = GameObject::Create("Hand").transform();
  Receiver& receiver = figure.AddComponent<Receiver>();
  Animator& anim = figure.AddComponent<Animator>();

  AnimatorPlayback() {
    arm.SetParent(&figure.transform(), false);
    hand.SetParent(&arm, false);
    arm.SetLocalPosition({0, 1.5f, 0});
    anim.SetController("Test");
  }
  ~AnimatorPlayback() override { Animator::PoseEverything(); }
};

// A view of the box from -half to +half on every axis, seen from its middle.
std::array<Vec4, 6> Box(float half) {
  return {Vec4(1, 0, 0, half), Vec4(-1, 0, 0, half), Vec4(0, 1, 0, half),
          Vec4(0, -1, 0, half), Vec4(0, 0, 1, half), Vec4(0, 0, -1, half)};
}

TEST(AnimationClip, SamplesAtKeysBetweenThemAndBeyondThem) {
  const std::vector<Vec3Key> keys = {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {10, 4, 0}}};
  struct Case {
    float time;
    Interpolation interpolation;
    Vec3 expected;
  } cases[] = {
      {0, Interpolation::Linear, {0, 0, 0}},         {1, Interpolation::Linear, {10, 0, 0}},
      {0.25f, Interpolation::Linear, {2.5f, 0, 0}},  {1.5f, Interpolation::Linear, {10, 2, 0}},
      {0.25f, Interpolation::Smooth, {1.5625f, 0, 0}},  // 3u^2 - 2u^3 at u = 1/4
      {0.5f, Interpolation::Smooth, {5, 0, 0}},      {-1, Interpolation::Smooth, {0, 0, 0}},
      {9, Interpolation::Linear, {10, 4, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 v = SampleVec3(keys, c.time, c.interpolation, {7, 7, 7});
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.time;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.time;
  }
  EXPECT_EQ(SampleVec3({}, 0.5f, Interpolation::Linear, {7, 7, 7}), Vec3(7, 7, 7));
  const std::vector<QuatKey> turn = {{0, AboutX(0)}, {1, AboutX(90)}};
  const Quat half = SampleQuat(turn, 0.5f, Interpolation::Linear, kIdentity);
  EXPECT_NEAR(glm::degrees(2.0f * std::atan2(half.x, half.w)), 45, 1e-3f);
}

TEST(AnimationClip, BlendsNearRotationsLinearlyWithinAFractionOfADegree) {
  struct Case {
    Vec3 from, to;  // degrees
    bool arc;       // far apart: the arc itself
  };
  for (const Case c : {Case{{0, 0, 0}, {10, 0, 0}, false}, Case{{-40, 0, -15}, {-20, 10, -30}, false},
                       Case{{0, 30, 0}, {35, 10, 0}, false}, Case{{0, 0, 0}, {120, 0, 0}, true},
                       Case{{0, 170, 0}, {0, -170, 0}, false}}) {  // the short way, across the flip
    const Quat a = EulerToQuat(c.from), b = EulerToQuat(c.to);
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
      const Quat near = BlendNear(a, b, t), arc = glm::slerp(a, b, t);
      EXPECT_NEAR(glm::length(near), 1, 1e-6f);
      const float degrees = glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(glm::dot(near, arc)))));
      EXPECT_LT(degrees, 0.5f) << c.to.x << " " << c.to.y << " at " << t;
      if (c.arc) {
        EXPECT_EQ(near, arc);
      }
    }
  }
}

TEST(AnimationLibrary, RefusesAControllerThatBreaksItsRules) {
  AnimatorController noClip{.name = "Broken", .states = {{"A", 3, 1}}};
  EXPECT_FALSE(AnimationLibrary::AddController(noClip));
  AnimatorController stuck{.name = "Stuck", .clips = {Hold()}, .states = {{"A", 0, 1}}};
  stuck.transitions = {{.from = 0, .to = 0}};  // neither a condition nor an exit time
  EXPECT_FALSE(AnimationLibrary::AddController(stuck));
  EXPECT_EQ(AnimationLibrary::FindController("Broken"), nullptr);
}

TEST_F(AnimatorPlayback, StartsAtTheEntryStateAndTakesATransitionOnEachParameterKind) {
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Idle");
  EXPECT_FLOAT_EQ(AngleX(arm), 0);  // the idle state plays its clip at speed 0

  anim.SetFloat("Go", 1);  // float
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Swing");
  EXPECT_TRUE(anim.inTransition());
  anim.SetFloat("Go", 0);
  anim.SetInteger("Damage", 2);  // int, from any state
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Hit");
  anim.SetInteger("Damage", 0);
  anim.SetBool("Attack", true);  // bool, from any state
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Attack");
  world.RunFrames(3);
  EXPECT_EQ(anim.state, "Attack");  // an any-state transition never restarts its own state
}

TEST_F(AnimatorPlayback, CrossFadesFromTheOldPoseToTheNew) {
  world.RunFrames(1);
  anim.SetFloat("Go", 1);
  world.RunFrames(1);
  // 0.1 s into a 0.2 s fade: halfway from idle (0 degrees) to the swing at 0.1 s (18 degrees).
  EXPECT_NEAR(AngleX(arm), 9, 1e-3f);
  EXPECT_NEAR(hand.localPosition().y, 0.1f, 1e-5f);
  world.RunFrames(1);
  EXPECT_FALSE(anim.inTransition());
  EXPECT_NEAR(AngleX(arm), 36, 1e-3f);
  EXPECT_FLOAT_EQ(arm.localPosition().y, 1.5f);  // a channel no clip animates is left alone
}

TEST_F(AnimatorPlayback, FiresAnEventOnceWhenAFrameStepsOverItAndAgainOnEveryLoop) {
  anim.SetFloat("Go", 1);
  world.RunFrames(1);  // enters Swing, at 0 on the frame it came up
  world.RunFrames(3);  // 0 -> 0.3 passes 0.25 without landing on it
  EXPECT_EQ(receiver.hits, 1);
  world.RunFrames(7);  // to 1.0: nothing more
  EXPECT_EQ(receiver.hits, 1);
  world.RunFrames(10);  // the second loop
  EXPECT_EQ(receiver.hits, 2);
  anim.speed = 30;  // three loops in one frame: three events
  world.RunFrames(1);
  EXPECT_EQ(receiver.hits, 5);
}

TEST_F(AnimatorPlayback, FiresNothingAndPosesNothingWhileDisabled) {
  anim.SetFloat("Go", 1);
  world.RunFrames(2);
  const float angle = AngleX(arm);
  anim.SetEnabled(false);
  world.RunFrames(20);
  EXPECT_EQ(receiver.hits, 0);
  EXPECT_FLOAT_EQ(AngleX(arm), angle);
  // Enabled again it starts over at the entry state.
  anim.SetEnabled(true);
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Swing");  // Go still holds: straight on from Idle
}

TEST_F(AnimatorPlayback, AStateAtTimeZeroFiresItsFirstEventAndLeavesAtItsExitTime) {
  anim.SetFloat("Go", 1);
  world.RunFrames(2);
  anim.SetFloat("Go", -1);
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Hold");
  EXPECT_EQ(receiver.steps, 1);
  EXPECT_NEAR(std::fabs(AngleX(arm)), 180, 1e-2f);
  anim.SetFloat("Go", 0);
  world.RunFrames(4);  // 0.5 s: its single pass is just over
  EXPECT_EQ(anim.state, "Hold");
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Idle");
  EXPECT_EQ(receiver.steps, 1);
}

TEST_F(AnimatorPlayback, SpeedAndTimeScaleSlowTheCycle) {
  anim.SetFloat("Go", 1);
  world.RunFrames(1);
  const float start = anim.stateTime;
  world.RunFrames(2);
  EXPECT_NEAR(anim.stateTime - start, 0.2f, 1e-5f);
  Time::SetTimeScale(0.1f);  // slow motion
  world.RunFrames(2);
  EXPECT_NEAR(anim.stateTime - start, 0.22f, 1e-5f);
  anim.speed = 5.5f;
  world.RunFrames(2);
  EXPECT_NEAR(anim.stateTime - start, 0.22f + 0.11f, 1e-5f);
  Time::SetTimeScale(0);  // an interstitial: nothing moves
  world.RunFrames(3);
  EXPECT_NEAR(anim.stateTime - start, 0.33f, 1e-5f);
}

TEST_F(AnimatorPlayback, AControllerSwapKeepsParametersAndStartsAtTheNewEntry) {
  anim.SetFloat("Go", 1);
  anim.SetInteger("Damage", 1);
  world.RunFrames(3);
  anim.SetController("Other");
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Held");
  EXPECT_FLOAT_EQ(anim.GetFloat("Go"), 1);
  EXPECT_EQ(anim.GetInteger("Damage"), 1);
  EXPECT_FLOAT_EQ(anim.GetFloat("Extra"), 0.5f);  // joins with the new controller's default
  anim.SetController("Missing");
  world.RunFrames(1);
  EXPECT_TRUE(anim.state.empty());
  EXPECT_NEAR(AngleX(arm), 0, 1e-3f);  // the body is back in its rest pose
}

TEST_F(AnimatorPlayback, RebindPutsTheBodyInItsRestPoseAndParametersToDefaults) {
  anim.SetFloat("Go", 1);
  world.RunFrames(4);
  EXPECT_GT(AngleX(arm), 10);
  anim.Rebind();
  EXPECT_NEAR(AngleX(arm), 0, 1e-3f);
  EXPECT_NEAR(hand.localPosition().y, 0, 1e-6f);
  EXPECT_FLOAT_EQ(anim.GetFloat("Go"), 0);
  world.RunFrames(1);
  EXPECT_EQ(anim.state, "Idle");
}

TEST_F(AnimatorPlayback, AnAvatarSwapPosesTheOtherBody) {
  Transform& left = GameObject::Create("Left Body").transform();
  Transform& right = GameObject::Create("Right Body").transform();
  Transform& leftArm = GameObject::Create("Arm").transform();
  Transform& rightArm = GameObject::Create("Arm").transform();
  left.SetParent(&figure.transform(), false);
  right.SetParent(&figure.transform(), false);
  leftArm.SetParent(&left, false);
  rightArm.SetParent(&right, false);
  anim.SetAvatar("Left");
  anim.SetFloat("Go", 1);
  world.RunFrames(4);
  EXPECT_GT(AngleX(leftArm), 10);
  EXPECT_FLOAT_EQ(AngleX(rightArm), 0);
  anim.SetAvatar("Right");
  world.RunFrames(4);
  EXPECT_NEAR(AngleX(leftArm), 0, 1e-3f);  // the body left behind goes back to rest
  EXPECT_GT(AngleX(rightArm), 10);
}

TEST_F(AnimatorPlayback, ARagdollBoneInFlightIsLeftToPhysics) {
  InstallPhysics(world);
  Rigidbody& body = arm.gameObject().AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  anim.SetFloat("Go", 1);
  world.RunFrames(3);
  EXPECT_GT(AngleX(arm), 10);  // kinematic: posed by the animator
  body.SetIsKinematic(false);  // knocked away

  const float heightBefore = arm.position().y;
  world.RunFrames(5);
  EXPECT_LT(arm.position().y, heightBefore - 0.1f);  // falling, not pulled back to its pose
  EXPECT_GT(hand.localPosition().y, 0.1f);           // its plain child still plays
}

TEST_F(AnimatorPlayback, UnwatchedFiguresStandButKeepTheirTimeAndEvents) {
  Animator::PoseForSimulation();
  anim.SetFloat("Go", 1);
  world.RunFrames(4);  // into Swing, then 0.3 s of it
  EXPECT_EQ(receiver.hits, 1);  // the event at 0.25 s fired all the same
  EXPECT_FLOAT_EQ(AngleX(arm), 0);
  EXPECT_FLOAT_EQ(hand.localPosition().y, 0);
  // Looked at again, it stands where the clip is now, not where it was left.
  Animator::PoseEverything();
  world.RunFrames(1);
  EXPECT_NEAR(AngleX(arm), 72, 1e-2f);
  EXPECT_NEAR(hand.localPosition().y, 0.8f, 1e-5f);
  EXPECT_EQ(receiver.hits, 1);
}

TEST_F(AnimatorPlayback, ABoneThatCarriesAColliderIsPosedExactlyWhenNoOneLooks) {
  InstallPhysics(world);
  GameObject& grip = GameObject::Create("Grip");
  grip.transform().SetParent(&hand, false);
  grip.AddComponent<BoxCollider>().SetTrigger(true);
  Animator::PoseForSimulation();
  anim.SetController("Nodding");
  world.RunFrames(4);
  // The arm holds up the collider: posed by the arc, the rotation renormalised as set,
  // bit for bit what physics has always been given.
  const Quat exact = glm::normalize(glm::slerp(AboutX(0), AboutX(20), anim.stateTime));
  EXPECT_EQ(arm.localRotation(), exact);
}

TEST_F(AnimatorPlayback, AWindowPosesWhatItSeesAndFarFiguresLessOften) {
  anim.SetFloat("Go", 1);
  world.RunFrames(1);
  const int hitsBefore = receiver.hits;
  struct Case {
    Vec3 at;
    int posed;  // of 8 frames
  };
  // Near, far, farther, out of view.
  for (const Case c : {Case{{0, 0, 10}, 8}, Case{{0, 0, 50}, 4}, Case{{0, 0, 90}, 2}, Case{{150, 0, 0}, 0}}) {
    figure.transform().SetPosition(c.at);
    Animator::PoseForView(Box(120), {0, 0, 0});
    Animator::PoseForView(Box(120), {0, 0, 0});  // the same eye: no cut
    int posed = 0;
    for (int i = 0; i < 8; ++i) {
      const uint32_t before = hand.changeCount();
      world.RunFrames(1);
      posed += hand.changeCount() != before ? 1 : 0;
    }
    EXPECT_EQ(posed, c.posed) << c.at.x << " " << c.at.z;
  }
  // 3.2 s of a one-second loop: its event at 0.25 s, once a pass, however the figure was posed.
  EXPECT_EQ(receiver.hits - hitsBefore, 3);
}

TEST_F(AnimatorPlayback, SteadyFramesTakeNoHeap) {
  anim.SetFloat("Go", 1);
  world.RunFrames(3);
  testing::AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    anim.SetInteger("Damage", i % 4 == 0 ? 2 : 0);
    anim.SetBool("Attack", i % 7 == 0);
    world.RunFrames(1);
  }
  anim.SetController("Other");
  world.RunFrames(2);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(receiver.steps, 0);
}

}  // namespace
}  // namespace gl
