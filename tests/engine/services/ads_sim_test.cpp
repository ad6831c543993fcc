/*
 * Runs the simulated ad network behind the AdsSdk calls and checks its timing, events, effect on
 * game time and traffic file. The fixture adds an AdsSim to a world and gives it short, known
 * latencies; a test then initialises, requests an ad and advances real seconds to just before or
 * just after a deadline. Listen turns callbacks into strings in the shared events list, so order
 * and count can be compared directly. An ad has to be loaded before it is shown, and showing uses
 * it up, which is why the tests load again for each round.
 */
#include "engine/services/ads_sim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/ads_sdk.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace gl {
namespace {

// A well-formed key for the simulation; the real one is a build setting.
const std::string kKey(86, 'k');
// Distinctive text, so that the traffic test can search the file for it.
constexpr const char* kUnit = "unit-secret-42";

struct AdsSimTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  // The world owns the system; this reference is valid as long as the world is. The member order
  // matters, since both this and the listener need the world to exist.
  AdsSim& sim = world.AddSystem(std::make_unique<AdsSim>());
  GameObject& listener = GameObject::Create("listener");
  std::vector<std::string> events;

  AdsSimTest() {
    // The waits in the tests follow from these numbers: 0.6 s passes the 0.5 s start, 1.1 s passes
    // the 1 s load. The reward is earned at 4 s of a 6 s ad, which leaves room to close early and
    // still be paid.
    AdsSimSettings s;
    s.initSeconds = 0.5f;
    s.loadSeconds = 1.0f;
    s.interstitialSeconds = 3.0f;
    s.rewardedSeconds = 6.0f;
    s.rewardAfterSeconds = 4.0f;
    s.networks = {"NetA", "NetB"};
    s.interstitialRevenue = 0.5f;
    sim.Configure(s);
  }

  // Key first, then initialise, then wait out the latency. A test that changes the settings does
  // so before calling this. It returns void because ASSERT_TRUE can't be used in a function that
  // returns a value.
  void Start() {
    AdsSdk::SetSdkKey(kKey);
    AdsSdk::InitializeSdk();
    world.RunRealSeconds(0.6);
    ASSERT_TRUE(AdsSdk::IsInitialized());
  }
  // Subscribes with the listener object as owner, which is what Unsubscribe and destruction go by.
  // Call it once per format in a test, or events would be recorded twice.
  void Listen(AdFormat f) {
    AdsSdk::OnAdLoaded(f, listener, [this](const std::string&, const AdInfo& i) { events.push_back("loaded " + i.networkName); });
    AdsSdk::OnAdLoadFailed(f, listener, [this](const std::string&, const AdError& e) { events.push_back("failed " + std::to_string(e.code)); });
    AdsSdk::OnAdDisplayed(f, listener, [this](const std::string&, const AdInfo&) { events.push_back("displayed"); });
    AdsSdk::OnAdDisplayFailed(f, listener, [this](const std::string&, const AdError&, const AdInfo&) { events.push_back("display failed"); });
    AdsSdk::OnAdHidden(f, listener, [this](const std::string&, const AdInfo&) { events.push_back("hidden"); });
    AdsSdk::OnAdRevenuePaid(f, listener, [this](const std::string&, const AdInfo& i) {
      // A stream prints 0.25 as "0.25", where std::to_string would give "0.250000" and break the
      // comparison in the banner test.
      std::ostringstream o;
      o << "revenue " << i.networkName << " " << i.revenue;
      events.push_back(o.str());
    });
  }
  std::string Traffic() const {
    std::ifstream in(sim.logPath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(AdsSimTest, WithoutAKeyItWarnsOnceAndStillInitialises) {
  // No key ships with the app; the simulation needs none to run.
  int initialised = 0;
  AdsSdk::OnSdkInitialized(listener, [&] { ++initialised; });
  AdsSdk::InitializeSdk();
  // The second call arrives while the first is still waiting. It must add neither a warning nor a
  // second initialised event.
  AdsSdk::InitializeSdk();
  world.RunRealSeconds(0.6);
  EXPECT_TRUE(AdsSdk::IsInitialized());
  EXPECT_EQ(initialised, 1);
  int warnings = 0;
  for (const LogEntry& e : Log::Entries())
    if (e.message.find("no SDK key") != std::string::npos) {
      EXPECT_EQ(e.level, LogLevel::Warning);
      ++warnings;
    }
  EXPECT_EQ(warnings, 1);
}

TEST_F(AdsSimTest, InitialisesOnlyWithAWellFormedKeyAfterItsLatency) {
  int initialised = 0;
  AdsSdk::OnSdkInitialized(listener, [&] { ++initialised; });
  AdsSdk::SetSdkKey("short-key");
  AdsSdk::InitializeSdk();
  // Four times the latency, so a missing initialisation means refusal and not delay.
  world.RunRealSeconds(2);
  EXPECT_FALSE(AdsSdk::IsInitialized());

  AdsSdk::SetSdkKey(kKey);
  AdsSdk::InitializeSdk();
  // 0.4 s is short of the 0.5 s latency; the 0.2 s that follow bring the total to 0.6 s and past
  // it.
  world.RunRealSeconds(0.4);
  EXPECT_FALSE(AdsSdk::IsInitialized());
  world.RunRealSeconds(0.2);
  EXPECT_TRUE(AdsSdk::IsInitialized());
  AdsSdk::InitializeSdk();
  world.RunRealSeconds(1);
  EXPECT_EQ(initialised, 1);
}

TEST_F(AdsSimTest, LoadsFillOrFailByThePatternAfterTheLatency) {
  AdsSimSettings s = sim.settings();
  // One letter per load, L for a fill and F for a failure. The fourth load starts the pattern
  // again, so it fills.
  s.loadPattern = "LFF";
  s.loadErrorCode = 204;
  sim.Configure(s);
  Start();
  Listen(AdFormat::Interstitial);
  for (const char* expected : {"loaded NetA", "failed 204", "failed 204", "loaded NetB"}) {
    events.clear();
    // An ad left from the round before is shown and closed first, so that the next load starts
    // with none ready. That adds display events, hence the second clear.
    if (AdsSdk::IsInterstitialReady(kUnit)) {
      AdsSdk::ShowInterstitial(kUnit);
      AdsSdk::Close();
      events.clear();
    }
    AdsSdk::LoadInterstitial(kUnit);
    // Nothing may arrive at 0.9 s, and exactly one event by 1.1 s, on either side of the 1 s
    // latency. Failures take the same time as fills.
    world.RunRealSeconds(0.9);
    EXPECT_TRUE(events.empty());
    world.RunRealSeconds(0.2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], expected);
  }
  EXPECT_TRUE(AdsSdk::IsInterstitialReady(kUnit));
  // The same unit id under another format: readiness is kept per format.
  EXPECT_FALSE(AdsSdk::IsRewardedAdReady(kUnit));
}

TEST_F(AdsSimTest, InterstitialFreezesGameTimeUntilItEndsOrIsClosed) {
  Start();
  Listen(AdFormat::Interstitial);
  // A scale other than 1 shows that closing restores the earlier value and doesn't just reset it
  // to 1.
  world.SetTimeScale(0.5f);
  for (const bool closeEarly : {false, true}) {
    AdsSdk::LoadInterstitial(kUnit);
    world.RunRealSeconds(1.1);
    events.clear();
    AdsSdk::ShowInterstitial(kUnit, "IS");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double gameTime = world.time();
    world.RunRealSeconds(1);
    // Exact equality is right here, since a scale of 0 adds nothing to game time while real time
    // runs on.
    EXPECT_EQ(world.time(), gameTime);
    AdScreen screen = AdsSdk::screen();
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_EQ(screen.format, AdFormat::Interstitial);
    EXPECT_NEAR(screen.secondsLeft, 2.0, 0.05);
    // After 1 s of a 3 s ad 2 s are left. One round closes it now, the other waits 2.1 s for the
    // end; both must give the same events.
    if (closeEarly) AdsSdk::Close();
    else world.RunRealSeconds(2.1);
    EXPECT_FALSE(AdsSdk::screen().fullScreen);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "displayed");
    // Finding the text at position 0 tests for a prefix. The network differs between rounds, so
    // its last letter is left open.
    EXPECT_EQ(events[1].rfind("revenue Net", 0), 0u);
    EXPECT_EQ(events[2], "hidden");
    EXPECT_FALSE(AdsSdk::IsInterstitialReady(kUnit));
  }
}

TEST_F(AdsSimTest, ShowWithoutAReadyAdFailsToDisplay) {
  Start();
  Listen(AdFormat::Interstitial);
  AdsSdk::ShowInterstitial(kUnit);
  // No frame is run between the call and this check: the failure is reported within the call.
  EXPECT_EQ(events, std::vector<std::string>{"display failed"});
  EXPECT_EQ(Time::timeScale(), 1.0f);

  AdsSimSettings s = sim.settings();
  // Now the load succeeds and the display fails, which must also leave time scale and screen as
  // they were.
  s.displayPattern = "F";
  sim.Configure(s);
  AdsSdk::LoadInterstitial(kUnit);
  world.RunRealSeconds(1.1);
  events.clear();
  AdsSdk::ShowInterstitial(kUnit);
  EXPECT_EQ(events, std::vector<std::string>{"display failed"});
  EXPECT_FALSE(AdsSdk::screen().fullScreen);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsSimTest, RewardedPaysOutOnlyWhenWatchedLongEnough) {
  Start();
  int rewards = 0;
  AdsSdk::OnAdReceivedReward(listener, [&](const std::string&, const AdReward& r, const AdInfo&) {
    EXPECT_EQ(r.amount, 1);
    ++rewards;
  });
  // With the reward due at 4 s, 3.0 s pays nothing and 4.1 s pays once. Both are closed before the
  // ad's 6 s are over.
  for (const auto& [watch, expected] : {std::pair{3.0, 0}, std::pair{4.1, 1}}) {
    rewards = 0;
    AdsSdk::LoadRewardedAd(kUnit);
    world.RunRealSeconds(1.1);
    AdsSdk::ShowRewardedAd(kUnit);
    // Unlike an interstitial, a rewarded ad leaves game time running.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.RunRealSeconds(watch);
    AdsSdk::Close();
    EXPECT_EQ(rewards, expected) << "watched " << watch << " s";
  }
}

TEST_F(AdsSimTest, VisibleBannerEarnsAtEachRefresh) {
  AdsSimSettings s = sim.settings();
  s.bannerRefreshSeconds = 10;
  s.bannerRevenue = 0.25f;
  sim.Configure(s);
  Start();
  Listen(AdFormat::Banner);
  AdsSdk::CreateBanner(kUnit, BannerPosition::BottomCenter);
  world.RunRealSeconds(1.1);
  // Creating the banner starts its load without a separate call, but it stays hidden until it is
  // shown.
  EXPECT_EQ(events, std::vector<std::string>{"loaded NetA"});
  EXPECT_FALSE(AdsSdk::screen().bannerVisible);
  events.clear();
  AdsSdk::ShowBanner(kUnit);
  EXPECT_TRUE(AdsSdk::screen().bannerVisible);
  world.RunRealSeconds(10.1);
  // One 10 s refresh fits into 10.1 s, so the other payment is for the first view.
  EXPECT_EQ(events, (std::vector<std::string>{"revenue NetA 0.25", "revenue NetA 0.25"}));
  AdsSdk::HideBanner(kUnit);
  // Two refresh periods long; a hidden banner must earn nothing in them.
  world.RunRealSeconds(20);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(AdsSdk::screen().bannerVisible);
}

TEST_F(AdsSimTest, DestroyedListenersAreNotCalled) {
  Start();
  GameObject& gone = GameObject::Create("gone");
  int calls = 0;
  AdsSdk::OnAdLoaded(AdFormat::Interstitial, gone, [&](const std::string&, const AdInfo&) { ++calls; });
  // Adding 10 here and 1 above makes the total tell who was called: 10 is this listener alone, 11
  // would be both.
  AdsSdk::OnAdLoaded(AdFormat::Interstitial, listener, [&](const std::string&, const AdInfo&) { calls += 10; });
  GameObject::Destroy(&gone);
  AdsSdk::LoadInterstitial(kUnit);
  world.RunRealSeconds(1.1);
  EXPECT_EQ(calls, 10);
  AdsSdk::Unsubscribe(listener);
  // Uses up the first ad, so that the load after it can fill again with nobody subscribed.
  AdsSdk::ShowInterstitial(kUnit);
  AdsSdk::Close();
  AdsSdk::LoadInterstitial(kUnit);
  world.RunRealSeconds(1.1);
  EXPECT_EQ(calls, 10);
}

TEST_F(AdsSimTest, TrafficFileRecordsCallsAndEventsWithoutKeysOrUnitIds) {
  Start();
  AdsSdk::SetUserId("player-7");
  AdsSdk::LoadInterstitial(kUnit);
  world.RunRealSeconds(1.1);
  AdsSdk::ShowInterstitial(kUnit, "IS");
  AdsSdk::Close();
  // Read after Close, so that the file covers the whole life of the ad, from the key to the hidden
  // event.
  const std::string traffic = Traffic();
  for (const char* expected : {"\"SetSdkKey\"", "\"InitializeSdk\"", "\"SdkInitialized\"", "\"Load\"", "\"Loaded\"",
                               "\"Displayed\"", "\"RevenuePaid\"", "\"Hidden\"", "\"placement\":\"IS\""})
    EXPECT_NE(traffic.find(expected), std::string::npos) << expected;
  EXPECT_EQ(traffic.find(kKey), std::string::npos);
  EXPECT_EQ(traffic.find(kUnit), std::string::npos);
}

}  // namespace
}  // namespace gl
