/*
 * Checks ray casts against a row of boxes along +z: which collider is reported, at what distance,
 * and which ones are passed over. The fixture places the boxes and runs one frame, since casts see
 * colliders where the last physics step left them. Tests that move or add objects therefore run
 * another frame before they expect the change to show.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace gl {
namespace {

struct RaycastTest : PhysicsTest {
  // Along +z from the origin: a trigger, then three solid boxes.
  GameObject& surface = Box("surface", {0, 0, 2}, {4, 4, 0.2f}, true);
  GameObject& nearBox = Box("near", {0, 0, 5}, {1, 1, 1});
  GameObject& middle = Box("middle", {0, 0, 10}, {1, 1, 1});
  GameObject& farBox = Box("far", {0, 0, 15}, {1, 1, 1});
  const Ray forward{{0, 0, 0}, {0, 0, 1}};

  RaycastTest() { world.RunFrames(1); }
};

TEST_F(RaycastTest, HitsTheNearestColliderWithPointNormalAndDistance) {
  auto hit = Physics::Raycast(forward, Physics::kInfinity, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &nearBox);
  // The box is centred at z = 5 and 1 deep, so its front face is at 4.5 and its normal points back
  // at the ray.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(RaycastTest, TriggersCountUnlessLeftOut) {
  auto hit = Physics::Raycast(forward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &surface);
  // Without the last argument triggers are hit too: the surface is 0.2 thick around z = 2, so its
  // face is at 1.9.
  EXPECT_NEAR(hit->distance, 1.9f, 1e-4f);
}

TEST_F(RaycastTest, StopsAtItsMaximumDistance) {
  // The nearest solid face, at 4.5, lies between the two limits.
  EXPECT_FALSE(Physics::Raycast(forward, 4.0f, false));
  EXPECT_TRUE(Physics::Raycast(forward, 5.0f, false));
}

TEST_F(RaycastTest, DoesNotHitTheVolumeItStartsIn) {
  auto hit = Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, Physics::kInfinity, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &middle);
}

TEST_F(RaycastTest, SkipsInactiveAndDisabledColliders) {
  // One is switched off as an object, the other as a component. No frame runs before the cast, so
  // both must take effect at once.
  nearBox.SetActive(false);
  middle.GetComponent<BoxCollider>()->SetEnabled(false);
  auto hit = Physics::Raycast(forward, Physics::kInfinity, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &farBox);
}

TEST_F(RaycastTest, NamesTheColliderOfABodyThatWasHit) {
  GameObject& body = GameObject::Create("body");
  body.transform().SetPosition({5, 0, 0});
  GameObject& arm = Box("arm", {5, 0, 1}, {1, 1, 1});
  arm.transform().SetParent(&body.transform());
  GameObject& leg = Box("leg", {5, 0, -1}, {1, 1, 1});
  leg.transform().SetParent(&body.transform());
  Body(body, 1, true);
  world.RunFrames(1);
  // The rigidbody sits on the parent, which has no collider of its own; the hit must name the
  // child whose box the ray meets.
  auto hit = Physics::Raycast(Ray{{5, 10, -1}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &leg);
  hit = Physics::Raycast(Ray{{5, 10, 1}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &arm);
}

TEST_F(RaycastTest, SeesWhereTheLastStepLeftTheColliders) {
  nearBox.transform().SetPosition({0, 0, 3});
  // No step has run since the move, so the old face at 4.5 is still found; after a frame it is 3 -
  // 0.5 = 2.5.
  auto hit = Physics::Raycast(forward, Physics::kInfinity, false);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  world.RunFrames(1);
  hit = Physics::Raycast(forward, Physics::kInfinity, false);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace gl
