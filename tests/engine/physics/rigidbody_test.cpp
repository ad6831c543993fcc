/*
 * Checks how rigidbodies move and how they share control of an object with its transform: falling,
 * sleeping, kinematic motion, explosion pushes, jumps, joints, copies and scale. Tests build
 * objects with the fixture's helpers, act on the body or the transform, run frames and compare the
 * outcome with worked-out numbers or with a second object that takes another route. The fixture
 * makes one frame equal one physics step, so frame counts serve as step counts. Pushes and
 * velocity changes can be read back at once, while positions need frames to pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/tween.h"

namespace gl {
namespace {

// Expected values below are worked out for a step of a sixtieth of a second, so they depend on the
// fixture's world using that frame length.
constexpr float kStep = 1.0f / 60.0f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsTest, DroppedBodyComesToRestOnTheFloor) {
  Floor();
  GameObject& crate = Box("crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 2);
  world.RunSeconds(1);
  EXPECT_LT(crate.transform().position().y, 1.0f);
  world.RunSeconds(4);
  // The floor is 1 thick around y = -0.5, so its top is at 0 and a unit crate rests with its
  // centre at 0.5.
  ExpectNear(crate.transform().position(), {0, 0.5f, 0}, 0.03f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Floor();
  GameObject& pusher = Box("pusher", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& body = Body(pusher, 1, true);
  GameObject& ball = Ball("ball", {3, 0.5f, 0}, 0.5f);
  Body(ball);
  world.RunFrames(10);
  // Linear easing keeps the speed constant: 6 units in 1 second is the 6 units per second expected
  // of the body half way.
  Tweens::MoveX(pusher.transform(), 6, 1.0f).SetEase(Ease::Linear);
  world.RunFrames(30);
  // Half way the body moves with the transform, at the tween's speed.
  EXPECT_NEAR(body.velocity().x, 6.0f, 0.5f);
  world.RunSeconds(1);
  EXPECT_NEAR(pusher.transform().position().x, 6.0f, 1e-4f);  // physics never moves it
  // A ray straight down at x = 6 shows that the collider in the physics world arrived along with
  // the transform.
  auto hit = Physics::Raycast(Ray{{6, 5, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &pusher);
  // The ball started at x = 3 and the pusher's front face ends at 6.5, so a ball left behind or
  // passed through would lie well short of this.
  EXPECT_GT(ball.transform().position().x, 6.4f);  // pushed ahead, not passed through
}

TEST_F(PhysicsTest, SettingTheTransformOfADynamicBodyMovesIt) {
  GameObject& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 1, false, false);
  body.SetVelocity({1, 0, 0});
  world.RunFrames(1);
  crate.transform().SetPosition({10, 0, 0});
  world.RunFrames(6);
  // The jump to x = 10 must keep the velocity: six steps at 1 unit per second add 0.1, giving
  // 10.1. Gravity is off, so nothing else acts.
  EXPECT_NEAR(crate.transform().position().x, 10.0f + 6 * kStep, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

struct ExplosionCase {
  const char* name;
  Vec3 bodyPosition;
  Vec3 bodySize;
  Vec3 centre;
  // Zero means no limit and no falloff: the row at x = 50 still gets the full 1000 * step.
  float radius;
  // Lowers the point the push is aimed from but not the distance used for the falloff. With the
  // centre at the origin and 2.5 here, the nearest surface point {2.5, 0, 0} is pushed along {2.5,
  // 2.5, 0}, still at the 0.75 strength of the "Away" row.
  float upwards;
  bool kinematic;
  Vec3 velocity;  // right after the push; the body weighs 1 kg
};

// Each row runs as a test of its own with a fresh world, so no push carries over into the next.
class Explosion : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosion, PushesAwayFromTheCentreWithLinearFalloff) {
  const ExplosionCase& c = GetParam();
  GameObject& target = Box("target", c.bodyPosition, c.bodySize);
  Rigidbody& body = Body(target, 1, c.kinematic, false);
  world.RunFrames(1);
  body.AddExplosionForce(1000, c.centre, c.radius, c.upwards);
  // Read before any further frame: the push changes the velocity within the call.
  ExpectNear(body.velocity(), c.velocity, 1e-3f);
  world.RunFrames(5);
  // Rows that expect no push must also leave the target in place five frames later; the others
  // must still be awake.
  if (c.velocity == Vec3{0, 0, 0}) ExpectNear(target.transform().position(), c.bodyPosition, 1e-5f);
  else EXPECT_FALSE(body.IsSleeping());
}

// Impulse = 1000 * (1 - d / r) * step, d measured from the centre to the nearest surface.
INSTANTIATE_TEST_SUITE_P(
    Cases, Explosion,
    ::testing::Values(
        // surface at x = 2.5: 1000 * 0.75 * step along +x
        ExplosionCase{"Away", {3, 0, 0}, {1, 1, 1}, {0, 0, 0}, 10, 0, false, {750 * kStep, 0, 0}},
        ExplosionCase{"OutsideRadius", {20, 0, 0}, {1, 1, 1}, {0, 0, 0}, 10, 0, false, {0, 0, 0}},
        ExplosionCase{"ZeroRadiusReachesAnyDistance", {50, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0, 0, false, {1000 * kStep, 0, 0}},
        // a 10-unit box reaches a centre 6 ahead of its middle: d = 1 of 5; aimed from 2.5 below
        ExplosionCase{"BigBodyThroughItsSurface", {0, 0, 0}, {2, 2, 10}, {0, 0, 6}, 5, 2.5f, false,
                      Vec3{0, 2.5f, -1} / std::sqrt(7.25f) * (800 * kStep)},
        // inside the body the centre of mass is pushed: d = 1 of 10, straight away
        ExplosionCase{"CentreInside", {0, 0, 0}, {4, 4, 4}, {1, 0, 0}, 10, 0, false, {-900 * kStep, 0, 0}},
        ExplosionCase{"UpwardsModifierLifts", {3, 0, 0}, {1, 1, 1}, {0, 0, 0}, 10, 2.5f, false,
                      Vec3{2.5f, 2.5f, 0} / std::sqrt(12.5f) * (750 * kStep)},
        ExplosionCase{"KinematicIgnoresIt", {3, 0, 0}, {1, 1, 1}, {0, 0, 0}, 10, 0, true, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExplosionAtTheSurfaceTurnsTheBody) {
  GameObject& plank = Box("plank", {0, 0, 0}, {1, 1, 10});
  Rigidbody& body = Body(plank, 1, false, false);
  // The nearest surface point is {0, -0.5, 4}, four units along the plank from its middle, so the
  // upward push has a lever arm and causes spin.
  body.AddExplosionForce(1000, {0, -1, 4}, 10, 0);
  EXPECT_GT(glm::length(body.angularVelocity()), 0.1f);
}

TEST_F(PhysicsTest, PushesThatAreNotNumbersLeaveTheBodyAlone) {
  GameObject& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 1, false, false);
  // NaN goes in through the force, the centre, a plain impulse and the velocity. One that got
  // through would spread to the position, and with gravity off the exact zeros below hold only if
  // each call is ignored.
  const float nan = std::nanf("");
  body.AddExplosionForce(nan, {1, 0, 0}, 5, 0);
  body.AddExplosionForce(100, {nan, 0, 0}, 5, 0);
  body.AddForce({nan, 0, 0}, ForceMode::Impulse);
  body.SetVelocity({0, nan, 0});
  world.RunFrames(3);
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(crate.transform().position(), Vec3(0, 0, 0));
}

TEST_F(PhysicsTest, SleepStopsABodyUntilWoken) {
  GameObject& crate = Box("crate", {0, 5, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate);
  world.RunFrames(10);
  // The crate is in mid-air and already falling; sleeping must drop its velocity and keep gravity
  // off it until WakeUp.
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));
  const float y = crate.transform().position().y;
  world.RunFrames(10);
  // An exact comparison, because a sleeping body must not drift even slightly.
  EXPECT_EQ(crate.transform().position().y, y);
  body.WakeUp();
  world.RunFrames(10);
  EXPECT_LT(crate.transform().position().y, y);
}

TEST_F(PhysicsTest, KinematicSwitchLetsABodyFallAndStopsIt) {
  GameObject& crate = Box("crate", {0, 5, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 1, true);
  world.RunFrames(20);
  EXPECT_EQ(crate.transform().position().y, 5.0f);
  body.SetIsKinematic(false);
  world.RunFrames(20);
  const float y = crate.transform().position().y;
  EXPECT_LT(y, 5.0f);
  // Switching back in mid-fall must stop the crate where it is, without the fall's speed carrying
  // it further.
  body.SetIsKinematic(true);
  world.RunFrames(20);
  EXPECT_EQ(crate.transform().position().y, y);
}

TEST_F(PhysicsTest, StillKinematicBodyFallsAsleepAndWakesWhenMoved) {
  GameObject& post = Box("post", {0, 0, 0}, {1, 1, 1}, true);
  Rigidbody& body = Body(post, 1, true);
  // Three seconds without movement are enough for the body to fall asleep; moving its transform
  // then wakes it within one frame.
  world.RunSeconds(3);
  EXPECT_TRUE(body.IsSleeping());
  post.transform().SetPosition({1, 0, 0});
  world.RunFrames(1);
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsTest, CentreOfMassLiesInTheMiddleOfTheColliders) {
  GameObject& root = GameObject::Create("dumbbell");
  root.transform().SetPosition({1, 0, 0});
  GameObject& heavy = Box("heavy", {1, 0, 2}, {2, 2, 2});
  heavy.transform().SetParent(&root.transform());
  Rigidbody& body = Body(root);
  // The root has no collider, so the centre of mass is the middle of the child's box at z = 2, not
  // the root's own position.
  ExpectNear(body.worldCenterOfMass(), {1, 0, 2}, 1e-4f);
  // A collider on a child belongs to the body on its parent.
  EXPECT_EQ(heavy.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
}

struct JumpCase {
  const char* name;
  bool kinematic;
};

// Runs the same jump on a kinematic and a dynamic body, which must both trace the same path.
class RigidbodyJump : public PhysicsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(RigidbodyJump, FollowsTheArcOfTheTransformJump) {
  GameObject& boss = Box("boss", {0, 0, 0}, {1, 1, 1});
  Rigidbody& body = Body(boss, 5, GetParam().kinematic);
  // The twin has neither body nor collider; the plain transform tween that moves it is the
  // reference path.
  GameObject& twin = GameObject::Create("twin");
  world.RunFrames(1);
  twin.transform().SetPosition(boss.transform().position());  // a dynamic body has begun to fall
  body.Jump({0, 0, -20}, 3, 2, 1.0f);
  // Started right after the body's jump with no frame between, so both arcs stay in step.
  Tweens::Jump(twin.transform(), {0, 0, -20}, 3, 2, 1.0f);
  float highest = 0;
  // Sixty frames are the jump's full second, so it must be over when the loop ends.
  for (int i = 0; i < 60; ++i) {
    world.RunFrames(1);
    ExpectNear(boss.transform().position(), twin.transform().position(), 2e-3f);
    highest = std::max(highest, boss.transform().position().y);
  }
  EXPECT_FALSE(body.IsJumping());
  ExpectNear(boss.transform().position(), {0, 0, -20}, 2e-3f);
  // The bound sits just under the jump height of 3, because the dynamic body starts slightly below
  // zero after its first frame of falling.
  EXPECT_GT(highest, 2.9f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RigidbodyJump,
                         ::testing::Values(JumpCase{"Kinematic", true}, JumpCase{"Dynamic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body with nothing solid (a ragdoll's root, whose only collider is its contact volume)
// is moved outside Bullet's world; it must fly exactly as a solid body in empty space does.
TEST_F(PhysicsTest, ABodyWithNothingSolidFliesAsASolidOneDoes) {
  GameObject& solid = Box("solid", {0, 5, 0}, {1, 1, 1});
  // Set 20 units off along x so that the two bodies cannot touch; the comparison of positions
  // below subtracts this offset.
  GameObject& hollow = Box("hollow", {20, 5, 0}, {1, 1, 1}, true, "Hollow");
  TriggerLog& hollowLog = hollow.AddComponent<TriggerLog>();
  GameObject& gate = Box("gate", {20, 5, -3}, {4, 4, 0.5f}, true, "Gate");
  TriggerLog& gateLog = gate.AddComponent<TriggerLog>();
  Rigidbody* bodies[] = {&Body(solid, 2), &Body(hollow, 2)};
  world.RunFrames(2);
  for (Rigidbody* b : bodies) {
    b->SetVelocity({0, 3, -4});
    b->SetAngularVelocity({1, 2, 0});
    // The centre is given relative to each body, 2 units behind it, so both get the same push.
    b->AddExplosionForce(300, b->transform().position() + Vec3{0, 0, 2}, 5, 0);
  }
  world.RunFrames(40);
  const Transform& s = solid.transform();
  const Transform& h = hollow.transform();
  ExpectNear(h.position() - Vec3{20, 0, 0}, s.position(), 1e-3f);
  // For unit quaternions a dot product near 1 means nearly the same rotation.
  EXPECT_GT(glm::dot(h.rotation(), s.rotation()), 0.9999f);
  ExpectNear(bodies[1]->velocity(), bodies[0]->velocity(), 1e-3f);
  ExpectNear(bodies[1]->angularVelocity(), bodies[0]->angularVelocity(), 1e-3f);
  // Guards the checks that follow: the flight must be long enough to reach the gate, whose near
  // face is at z = -2.75.
  EXPECT_LT(s.position().z, -3.0f);
  // Its contact volume rode along and met the gate on the way.
  EXPECT_EQ(gateLog.Count(true, "Hollow"), 1);
  // Both triggers hear the meeting although neither is solid, and a count of one rules out
  // repeated enters while they overlap.
  EXPECT_EQ(hollowLog.Count(true, "Gate"), 1);

  bodies[1]->Sleep();
  // A copy, since h refers to the live transform and would change along with it.
  const Vec3 resting = h.position();
  world.RunFrames(10);
  EXPECT_EQ(h.position(), resting);
  bodies[1]->WakeUp();
  world.RunFrames(10);
  EXPECT_LT(h.position().y, resting.y);
}

// The leg is solid, or has nothing solid (a body Bullet would otherwise not see).
class JointedLeg : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JointedLeg, HoldsABoneToItsParentUntilTheParentLeaves) {
  GameObject& hip = Box("hip", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
  Body(hip, 1, true);
  GameObject& leg = Box("leg", {0, 4, 0}, {0.3f, 1, 0.3f}, /*trigger=*/GetParam());
  Body(leg);
  auto& joint = leg.AddComponent<CharacterJoint>();
  joint.connectedBody = hip.GetComponent<Rigidbody>();
  // Given in the leg's own space: half a unit above its middle is its top end, at world y = 4 +
  // 0.5 = 4.5.
  joint.anchor = {0, 0.5f, 0};
  world.RunSeconds(2);
  EXPECT_TRUE(joint.isConnected());
  // The kinematic hip stays put, so wherever the leg swings, its anchor must remain at y = 4.5.
  EXPECT_NEAR(glm::length(leg.transform().TransformPoint({0, 0.5f, 0}) - Vec3(0, 4.5f, 0)), 0, 0.05f);
  // Deactivating the hip must release the joint; with no floor below, the leg falls from y = 4
  // past zero within the second.
  hip.SetActive(false);
  world.RunSeconds(1);
  EXPECT_FALSE(joint.isConnected());
  EXPECT_LT(leg.transform().position().y, 0);
  hip.SetActive(true);
  world.RunFrames(1);
  // Nobody sets connectedBody again: the joint reconnects by itself once the hip is back.
  EXPECT_TRUE(joint.isConnected());
}

INSTANTIATE_TEST_SUITE_P(Legs, JointedLeg, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NothingSolid" : "Solid"; });

TEST_F(PhysicsTest, CopiedTemplateTakesPartWithItsFieldsAndJoint) {
  // An inactive template: a kinematic hip with a trigger box, and a leg jointed to it.
  GameObject& hip = Box("hip", {0, 0, 0}, {2, 2, 2}, true);
  // Switched off before the body, leg and joint are added and before any frame runs, so the
  // template never joins the simulation.
  hip.SetActive(false);
  Body(hip, 1, true);
  GameObject& leg = Box("leg", {0, -2, 0}, {0.5f, 1, 0.5f});
  leg.transform().SetParent(&hip.transform());
  Body(leg);
  leg.AddComponent<CharacterJoint>().connectedBody = hip.GetComponent<Rigidbody>();

  GameObject& copy = GameObject::Instantiate(hip, Vec3{10, 5, 0}, kIdentity);
  // The copy of an inactive template has to be activated before it takes part.
  copy.SetActive(true);
  world.RunFrames(2);
  const auto* joint = copy.transform().GetChild(0)->gameObject().GetComponent<CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->isConnected());
  // The reference inside the copied hierarchy must point to the copy's own hip, not to the
  // template's; otherwise the new leg would hang from the wrong body.
  EXPECT_EQ(joint->connectedBody.get(), copy.GetComponent<Rigidbody>());
  auto hit = Physics::Raycast(Ray{{10, 5, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &copy);
  // The hip box is 2 deep around z = 0, so the ray from z = -10 meets its face after 9 units.
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  const auto solid = Physics::Raycast(Ray{{10, 5, -10}, {0, 0, 1}}, Physics::kInfinity, false);
  EXPECT_TRUE(!solid || &solid->collider->gameObject() != &copy);  // the copy's box is a trigger
  // The template itself takes part in nothing.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, WorldScaleScalesTheVolume) {
  GameObject& holder = GameObject::Create("holder");
  holder.transform().SetLocalScale({2, 2, 2});
  GameObject& box = Box("box", {0, 0, 0}, {1, 1, 1});
  // Passing false keeps the box's local values, so it takes on the holder's scale: 2 wide in the
  // world, with its face 10 - 1 = 9 from the ray's start.
  box.transform().SetParent(&holder.transform(), false);
  world.RunFrames(1);
  auto hit = Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  // A scale tween grows it in place.
  holder.transform().SetLocalScale({4, 4, 4});
  // The collider picks up the new scale in the next step: now 4 wide, its face is 10 - 2 = 8 away.
  world.RunFrames(1);
  hit = Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace gl
