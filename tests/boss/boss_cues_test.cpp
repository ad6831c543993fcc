#include "boss/boss_cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_fixture.h"
#include "platform/time.h"

namespace gl {
namespace {

// Records the game time of each cue it is given.
class Ears final : public Component {
 public:
  std::vector<double> hits, falls;
  void Operations(OperationVisitor& v) override {
    v.Operation("Hit", [this] { hits.push_back(Time::timeAsDouble()); });
    v.Operation("Fall", [this] { falls.push_back(Time::timeAsDouble()); });
  }
};

// The whole fight of each kind of finisher, listened to: the hits the standing boss takes,
// whole blows however thick the rain, one at the launch, none once it flies, and one fall
// when it comes down on the track.
TEST(BossCues, TheStandingBossIsHeardTakingEachHitAndItsLaunchAndItsFallOnce) {
  struct Case {
    int type;
    int fewestHits;  // before the launch
    int mostHits;
  };
  // The rains land a hit every 0.03 s (Thor), 0.05 s (Lover) and 0.1 s (Cowboy) from 0.6 s
  // to the launch at 2.1 s; the Berserker's finisher sends no hit signal.
  const Case cases[] = {{0, 14, 19}, {1, 13, 19}, {3, 13, 16}, {2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hero type " + std::to_string(c.type));
    testing::ArenaWorld run;
    ASSERT_TRUE(run.Start());
    Ears& ears = GameObject::Create("Ears").AddComponent<Ears>();
    BossCues& cues = GameObject::Create("Cues").AddComponent<BossCues>();
    cues.hit = {{Ref<Component>(&ears), "Hit"}};
    cues.fall = {{Ref<Component>(&ears), "Fall"}};
    run.hero().type = c.type;
    run.holding().StartHolding();
    for (int i = 0; i < 600 && run.boss().isKinematic(); ++i) run.world->RunFrames(1);
    ASSERT_FALSE(run.boss().isKinematic());
    // The blast is pushed into the next physics step, when the boss starts to move: it is
    // heard then.
    const double launch = Time::timeAsDouble();
    run.world->RunFrames(1);
    ASSERT_FALSE(ears.hits.empty());
    EXPECT_GT(ears.hits.back(), launch) << "the blast is a blow";
    EXPECT_LE(ears.hits.back(), launch + 1.0 / 60 + 1e-6);
    const auto before = static_cast<int>(ears.hits.size()) - 1;
    EXPECT_GE(before, c.fewestHits);
    EXPECT_LE(before, c.mostHits);
    for (std::size_t i = 1; i + 1 < ears.hits.size(); ++i)
      EXPECT_GE(ears.hits[i] - ears.hits[i - 1], BossCues::kHitGap - 1e-6) << "blow " << i;

    run.world->RunSeconds(4);
    EXPECT_EQ(ears.hits.size(), static_cast<std::size_t>(before + 1)) << "the finisher's hits fall behind a flying boss";
    ASSERT_EQ(ears.falls.size(), 1u);
    EXPECT_GT(ears.falls[0], launch + 0.1);
  }
}

}  // namespace
}  // namespace gl
