/*
 * Builds each track prop by hand from bare objects, hands it tagged contacts and checks what it
 * releases, shows or moves. The props differ in the tag they answer to, so several tests send a
 * wrong tag first and expect no reaction. Timed effects are checked just before and just after
 * they fall due by running the world in two steps.
 */
#include <gtest/gtest.h>

#include "enemies/brick_crusher.h"
#include "enemies/broken_building.h"
#include "enemies/explosioner.h"
#include "enemies/siren_manager.h"
#include "enemies/track_world.h"
#include "enemies/wall_breaker.h"
#include "platform/light.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

struct PropsTest : ::testing::Test {
  testing::TrackWorld track;
  void SetUp() override { ASSERT_TRUE(track.Start()); }

  // Starts inactive, so finding it active later shows that the prop switched it on.
  static GameObject& Hidden(std::string_view name) {
    GameObject& o = GameObject::Create(name);
    o.SetActive(false);
    return o;
  }
  // A loose body with a volume, tagged as the pushers and crushers expect it.
  static BoxCollider& Piece(std::string_view tag, Vec3 position) {
    GameObject& o = GameObject::Create(tag);
    o.SetTag(tag);
    o.transform().SetPosition(position);
    // Kinematic and without gravity, the piece stays put until a prop frees it, and any speed it
    // then has comes from a push, not from falling.
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return o.AddComponent<BoxCollider>();
  }
};

TEST_F(PropsTest, AWallBurstsLetsItsPiecesGoAndIsGoneASecondLater) {
  WallBreaker& wall = GameObject::Create("Wall").AddComponent<WallBreaker>();
  wall.boomber = &Hidden("Boom");
  wall.boomber2 = &Hidden("Boom 2");
  BoxCollider& piece = Piece("Wall", {0, 0, -5});
  wall.blocks.push_back(piece.attachedRigidbody());
  track.world->RunFrames(1);

  wall.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_FALSE(wall.boomber->activeSelf());
  wall.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_FALSE(wall.blocks[0]->isKinematic());
  EXPECT_TRUE(wall.boomber->activeSelf());
  EXPECT_FALSE(wall.boomber2->activeSelf());
  // The second burst follows the first within 0.12 s, while the wall itself is still there; by
  // 1.02 s the wall is gone.
  track.world->RunSeconds(0.12);
  EXPECT_TRUE(wall.boomber2->activeSelf());
  EXPECT_TRUE(wall.gameObject().activeSelf());
  track.world->RunSeconds(0.9);
  EXPECT_FALSE(wall.gameObject().activeSelf());
}

TEST_F(PropsTest, APusherPushesOnlyItsKindAndACrusherLetsBricksGo) {
  GameObject& o = GameObject::Create("Pusher");
  o.transform().SetPosition({0, 0, -4});
  Explosioner& pusher = o.AddComponent<Explosioner>();
  pusher.force = 500;
  pusher.radius = 10;
  BoxCollider& wall = Piece("Wall", {0, 0, -6});
  BoxCollider& minion = Piece("Minion", {3, 0, -6});
  // Both pieces must be free to move, since a kinematic body ignores forces. They lie 2 and about
  // 3.6 units from the pusher, well inside its radius of 10, so only the tag can explain why the
  // minion stays still.
  for (BoxCollider* c : {&wall, &minion}) c->attachedRigidbody()->SetIsKinematic(false);
  track.world->RunFrames(1);

  pusher.OnTriggerEnter(wall);
  pusher.OnTriggerEnter(minion);
  track.world->RunFrames(2);
  EXPECT_LT(wall.attachedRigidbody()->velocity().z, -1);
  EXPECT_EQ(minion.attachedRigidbody()->velocity(), Vec3(0, 0, 0));

  BrickCrusher& crusher = GameObject::Create("Crusher").AddComponent<BrickCrusher>();
  BoxCollider& brick = Piece("Brick", {0, 0, -8});
  crusher.OnTriggerEnter(minion);
  crusher.OnTriggerEnter(brick);
  EXPECT_FALSE(brick.attachedRigidbody()->isKinematic());
}

TEST_F(PropsTest, ABuildingFallsToItsSideAndBreaks) {
  struct Case {
    bool sign;
    Vec3 fallen;
    float seconds;
  };
  // The sign picks the side, the final rotation and the length of the fall: 1.5 s when true, 1.1 s
  // when false.
  for (const Case c : {Case{true, {-120, -90, 90}, 1.5f}, Case{false, {-60, -90, 90}, 1.1f}}) {
    GameObject& site = GameObject::Create("Site");
    GameObject& o = GameObject::Create("Building");
    o.transform().SetParent(&site.transform());
    BrokenBuilding& building = o.AddComponent<BrokenBuilding>();
    building.sign = c.sign;
    building.building = &GameObject::Create("Tower").transform();
    building.point = &GameObject::Create("Landing").transform();
    building.effects = &Hidden("Dust");
    building.left = &Hidden("Left Half");
    building.right = &Hidden("Right Half");
    track.world->RunFrames(1);
    const int bursts = track.pools()._damage.Count();

    building.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
    // A building ignores "Player" and falls for "Body", the reverse of the wall.
    EXPECT_EQ(building.RunningRoutines("Break"), 0);
    building.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
    // Stops 0.1 s short of the landing, then goes 0.05 s past it: for the 1.5 s fall, no dust at
    // 1.4 s and dust at 1.55 s.
    track.world->RunSeconds(c.seconds - 0.1);
    EXPECT_FALSE(building.effects->activeSelf()) << c.sign;
    track.world->RunSeconds(0.15);
    const Quat fallen = EulerToQuat(c.fallen);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about half a degree of error.
    EXPECT_GT(std::abs(glm::dot(building.building->rotation(), fallen)), 1 - 1e-5f) << c.sign;
    EXPECT_TRUE(building.effects->activeSelf()) << c.sign;
    EXPECT_EQ(building.left->activeSelf(), c.sign);
    EXPECT_EQ(building.right->activeSelf(), !c.sign);
    // A burst is taken out of the pool, so its count drops by one for each building.
    EXPECT_EQ(bursts - track.pools()._damage.Count(), 1) << c.sign;
  }
}

TEST_F(PropsTest, ASirenPulsesRedAndWhite) {
  GameObject& o = GameObject::Create("Siren");
  o.AddComponent<Light>();
  SirenManager& siren = o.AddComponent<SirenManager>();
  track.world->RunFrames(1);
  // Near the one-second mark green has faded out and left red; a second later green and blue are
  // back at full, which gives white.
  track.world->RunSeconds(0.95);
  EXPECT_EQ(siren.light()->color.r, 1);
  EXPECT_LT(siren.light()->color.g, 0.01f);
  track.world->RunSeconds(1);
  EXPECT_GT(siren.light()->color.g, 0.99f);
  EXPECT_GT(siren.light()->color.b, 0.99f);
}

}  // namespace
}  // namespace gl
