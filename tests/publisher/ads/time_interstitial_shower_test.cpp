/*
 * Tests the time gate in front of interstitial ads, together with the delayed placement rule that
 * chooses between a gated and an ungated show. The fixture puts the ad manager and the gate on an
 * inactive object; Open sets the interval, wakes them and runs frames until both ad formats are
 * ready. From there a test moves the clock by hand with world frames and counts the simulated
 * shows. The stored Re and Stage values steer the placement rule, and the Director's counters tell
 * which path it took.
 */
#include "publisher/ads/time_interstitial_shower.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/services/ads_sim.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/time.h"
#include "publisher/ads/ads_manager.h"

namespace gl {
namespace {

// Stands in for the director: its placement operations hand over to the gate's rule.
class Director final : public Component {
 public:
  int callIS = 0;
  int callISIS = 0;
  void ISCaller() { TimeInterstitialShower::DirectorISCaller(*this); }
  void Operations(OperationVisitor& v) override {
    // The counters go up before the hand-over, so a call is counted even when the gate then holds
    // the ad back.
    v.Operation("CallIS", [this] {
      ++callIS;
      TimeInterstitialShower::DirectorCallIS();
    });
    v.Operation("CallISIS", [this] {
      ++callISIS;
      TimeInterstitialShower::DirectorCallISIS();
    });
  }
};

// The services object with the ad manager and the gate, over instant simulated ads. Frames
// of exact binary lengths keep the real-time arithmetic exact.
struct TimeInterstitialShowerTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  AdsSim& sim = *world->System<AdsSim>();
  AdUnitID ids;
  GameObject& services = GameObject::Create("Services");
  AdsManager* ads = nullptr;
  TimeInterstitialShower* gate = nullptr;
  Director* director = nullptr;

  TimeInterstitialShowerTest() {
    AdsSimSettings s;
    s.initSeconds = 0;
    s.loadSeconds = 0;
    s.interstitialSeconds = 0;  // stays until closed
    s.rewardedSeconds = 0;
    s.rewardAfterSeconds = 0.25f;
    sim.Configure(s);
    ids.AOS_IS_AdUnitID = "test-interstitial";
    ids.AOS_RV_AdUnitID = "test-rewarded";
    // Kept inactive until Open, so the unit ids, the zero delay and the interval are in place
    // before the components wake.
    services.SetActive(false);
    ads = &services.AddComponent<AdsManager>();
    ads->adUnitIDs = &ids;
    ads->adLoadingOrder = AdLoadingOrder::Inter_Reward_Banner;
    ads->delayPerAdType = 0;
    gate = &services.AddComponent<TimeInterstitialShower>();
    director = &GameObject::Create("Director").AddComponent<Director>();
  }
  // Run first in a test, since nothing can show before the loads are done. It uses up 1 s of the
  // clock (0.5 + 0.25 + 0.25), which later time sums have to include.
  void Open(float interval) {
    gate->interval = interval;
    services.SetActive(true);
    world->Frame(0.5);
    world->Frame(0.25);
    world->Frame(0.25);
    ASSERT_TRUE(ads->IsInterstitialReady());
    ASSERT_TRUE(ads->IsRewardedReady());
  }
  void CloseAd() {
    AdsSdk::Close();
    world->Frame(0.5);  // the next interstitial loads
  }
};

TEST_F(TimeInterstitialShowerTest, LetsAnAdThroughOnlyStrictlyAfterTheInterval) {
  Open(10);
  gate->ResetTime();
  const float reset = gate->lastShown;
  world->Frame(10.0);
  // Exactly 10 s have passed, and an elapsed time equal to the interval is still held back. One
  // more sixteenth of a second gives 10.0625, the value expected in the log.
  ASSERT_EQ(Time::realtimeSinceStartup() - reset, 10.0f);
  gate->CheckTimeAndShowInterstitial("IS");
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 0);
  EXPECT_FALSE(Log::Contains("====Interval"));

  world->Frame(0.0625);
  gate->CheckTimeAndShowInterstitial("IS");
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1);
  EXPECT_TRUE(Log::Contains("====Interval  10.0625"));
  // Letting an ad through does not restart the interval; closing it does.
  EXPECT_EQ(gate->lastShown, reset);
  world->Frame(0.5);
  CloseAd();
  // The ad closed before CloseAd ran its 0.5 s frame, so the restart stamp lies half a second in
  // the past.
  EXPECT_EQ(gate->lastShown, Time::realtimeSinceStartup() - 0.5f);
  gate->CheckTimeAndShowInterstitial("IS");
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1);
}

TEST_F(TimeInterstitialShowerTest, ZeroIntervalPassesEveryCheckAfterTheFirstInstant) {
  Open(0);
  gate->ResetTime();
  gate->CheckTimeAndShowInterstitial("IS");
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 0);
  // With interval 0 the elapsed time must still exceed 0, so the smallest step of the clock is
  // enough: here 1/64 s.
  world->Frame(0.015625);
  gate->CheckTimeAndShowInterstitial("IS");
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1);
}

TEST_F(TimeInterstitialShowerTest, IntervalRunsFromStartAndAgainFromAPaidReward) {
  Open(30);
  // The start stamp is taken in the first frame of Open, which is 0.5 s long.
  EXPECT_NEAR(gate->lastShown, 0.5f, 1e-6f);
  world->Frame(30);
  ads->ShowRewardedVideo(nullptr, "RV");
  world->Frame(0.5);  // the reward pays out
  EXPECT_EQ(gate->lastShown, Time::realtimeSinceStartup());
  AdsSdk::Close();
  world->Frame(1);
  // Since the start stamp 32 s have passed, more than the 30 s interval. The restart at the
  // reward, 1 s ago, is what holds this ad back.
  gate->CheckTimeAndShowInterstitial("IS");
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 0);
}

TEST_F(TimeInterstitialShowerTest, PlacementRuleSkipsTheFirstStagesAndHonoursARetry) {
  struct Case {
    int re, stage;
    int callIS, callISIS, reAfter;
  };
  // Below stage 4 neither operation is called and Re keeps its value, so a retry stays pending.
  // From stage 4 on, Re 0 leads to CallIS and Re 1 to CallISIS, which also puts Re back to 0.
  const Case cases[] = {
      {0, 1, 0, 0, 0}, {1, 2, 0, 0, 1}, {1, 3, 0, 0, 1}, {0, 3, 0, 0, 0},
      {0, 4, 1, 0, 0}, {1, 4, 0, 1, 0}, {0, 12, 1, 0, 0}, {1, 56, 0, 1, 0},
  };
  Open(1000);
  for (const Case& c : cases) {
    director->callIS = director->callISIS = 0;
    Store::SetInt("Re", c.re);
    Store::SetInt("Stage", c.stage);
    director->ISCaller();
    // The two runs bracket the 0.5 s delay: nothing at 0.45 s, the call made by 0.55 s.
    world->RunSeconds(0.45);
    EXPECT_EQ(director->callIS + director->callISIS, 0) << "the call waits 0.5 s";
    world->RunSeconds(0.1);
    EXPECT_EQ(director->callIS, c.callIS) << "Re " << c.re << ", Stage " << c.stage;
    EXPECT_EQ(director->callISIS, c.callISIS) << "Re " << c.re << ", Stage " << c.stage;
    EXPECT_EQ(Store::GetInt("Re"), c.reAfter) << "Re " << c.re << ", Stage " << c.stage;
    // With a 1000 s interval CallIS shows nothing, but CallISIS opens an ad, which has to go
    // before the next case.
    if (AdsSdk::screen().fullScreen) CloseAd();
  }
}

TEST_F(TimeInterstitialShowerTest, ARetryShowsAnAdPastTheGateOnce) {
  Open(1000);
  Store::SetInt("Re", 1);
  Store::SetInt("Stage", 4);
  director->ISCaller();
  world->RunSeconds(0.55);
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1);
  EXPECT_EQ(Store::GetInt("Re"), 0);
  CloseAd();

  // Re is 0 by now, so this goes through CallIS and the gate. The 1000 s have not passed, and the
  // show count stays at 1.
  Store::SetInt("Stage", 5);
  director->ISCaller();
  world->RunSeconds(0.55);
  EXPECT_EQ(director->callIS, 1);
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1);
}

TEST_F(TimeInterstitialShowerTest, SecondGateRemovesItself) {
  Open(5);
  GameObject& other = GameObject::Create("Other");
  other.AddComponent<TimeInterstitialShower>();
  // The surplus component is gone after one frame, while its object stays.
  world->RunFrames(1);
  EXPECT_EQ(TimeInterstitialShower::instance.get(), gate);
  EXPECT_EQ(other.GetComponent<TimeInterstitialShower>(), nullptr);
}

}  // namespace
}  // namespace gl
