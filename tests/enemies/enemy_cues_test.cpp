#include "enemies/enemy_cues.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "enemies/track_world.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

// Counts the cues it is given: the brace, and a knock per hero type.
class Ears final : public Component {
 public:
  int braces = 0;
  std::array<int, 5> knocks{};
  void Operations(OperationVisitor& v) override {
    v.Operation("Brace", [this] { ++braces; });
    for (int t = 0; t < 5; ++t) v.Operation("Knock" + std::to_string(t), [this, t] { ++knocks[static_cast<std::size_t>(t)]; });
  }
};

struct EnemyCuesTest : ::testing::Test {
  testing::TrackWorld track;
  Ears* ears = nullptr;

  void SetUp() override {
    ASSERT_TRUE(track.Start());
    ears = &GameObject::Create("Ears").AddComponent<Ears>();
  }
  // A pooled enemy standing straight ahead of the hero, `distance` away, listened to.
  EnemyController& Listened(float distance) {
    EnemyController& enemy = track.Enemy(Ahead(distance));
    EnemyCues& cues = enemy.gameObject().AddComponent<EnemyCues>();
    cues.brace = {{Ref<Component>(ears), "Brace"}};
    for (int t = 0; t < 5; ++t) cues.knocked.push_back({Ref<Component>(ears), "Knock" + std::to_string(t)});
    track.world->RunFrames(1);
    return enemy;
  }
  Vec3 Ahead(float distance) const { return track.hero().transform().position() + Vec3{0, 0, -distance}; }
};

// The grunt comes as the pose starts: the first frame the hero is within reach, once for
// each approach.
TEST_F(EnemyCuesTest, AnEnemyBracesOnceAsTheHeroComesWithinReachAndAgainAfterItHasLeft) {
  EnemyController& enemy = Listened(30);
  struct Step {
    float distance;
    int braces;  // heard so far
  };
  const Step steps[] = {{20, 0}, {EnemyCues::kBraceDistance + 0.1f, 0}, {EnemyCues::kBraceDistance - 0.1f, 1}, {6, 1}, {1, 1},
                        {15, 1}, {8, 2}, {3, 2}};
  for (const Step& s : steps) {
    enemy.transform().SetPosition(Ahead(s.distance));
    track.world->RunFrames(1);
    EXPECT_EQ(ears->braces, s.braces) << "at " << s.distance;
    // The pose the viewer draws starts with the sound, by the same rule.
    EXPECT_EQ(EnemyCues::Brace(s.distance) > 0, s.distance < EnemyCues::kBraceDistance);
  }
  EXPECT_EQ(EnemyCues::Brace(EnemyCues::kBraceDistance - EnemyCues::kBraceRamp), 1);
}

// Knocked away, it is heard by the blow of the hero that struck it, once; stood up again by
// the director it can be knocked again.
TEST_F(EnemyCuesTest, AKnockIsHeardOnceByTheRunningHerosTypeAndAgainOnceStoodUp) {
  track.Arm(12);
  for (int type = 0; type < 5; ++type) {
    SCOPED_TRACE("hero type " + std::to_string(type));
    track.hero().type = type;
    EnemyController& enemy = Listened(40);
    const int braces = ears->braces;
    enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
    track.world->RunFrames(5);
    std::array<int, 5> want{};
    want[static_cast<std::size_t>(type)] = 1;
    EXPECT_EQ(ears->knocks, want);
    EXPECT_EQ(ears->braces, braces) << "a flying body does not brace";
    enemy.ResetEnemy();
    track.world->RunFrames(1);
    enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
    track.world->RunFrames(1);
    EXPECT_EQ(ears->knocks[static_cast<std::size_t>(type)], 2);
    ears->knocks = {};
  }
}

// A copy switched on again while still lying knocked (before the director stands it up) is
// no new blow, nor is a prop's fall.
TEST_F(EnemyCuesTest, NoKnockForACopySwitchedOnStillDownNorForAProp) {
  track.Arm(12);
  EnemyController& enemy = Listened(40);
  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
  track.world->RunFrames(1);
  ASSERT_EQ(ears->knocks[0] + ears->knocks[1] + ears->knocks[2] + ears->knocks[3] + ears->knocks[4], 1);
  enemy.gameObject().SetActive(false);
  enemy.gameObject().SetActive(true);
  track.world->RunFrames(3);
  EXPECT_EQ(ears->knocks[0] + ears->knocks[1] + ears->knocks[2] + ears->knocks[3] + ears->knocks[4], 1);

  EnemyController& prop = Listened(5);
  prop.building = true;
  const int braces = ears->braces;
  prop.transform().SetPosition(Ahead(3));
  prop.gameObject().GetComponent<Rigidbody>()->SetIsKinematic(false);
  track.world->RunFrames(3);
  EXPECT_EQ(ears->braces, braces);
  EXPECT_EQ(ears->knocks[0] + ears->knocks[1] + ears->knocks[2] + ears->knocks[3] + ears->knocks[4], 1);
}

}  // namespace
}  // namespace gl
