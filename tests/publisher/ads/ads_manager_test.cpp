/*
 * Drives an AdsManager against a simulated ad SDK and checks what it asks for, shows and logs. The
 * fixture sets the simulator's timings and the ad unit ids first, then Make activates an object
 * holding the manager, which starts the SDK and sets up the formats one after another. Tests
 * advance the world's clock and compare the manager's state with the simulator's counters. An
 * interstitial stops game time, so its end is reached by running real seconds instead.
 */
#include "publisher/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/services/ads_sim.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/attribution_sdk.h"
#include "platform/time.h"
#include "publisher/analytics/events_manager.h"
#include "publisher/identity/sundial.h"
#include "support/scoped_env.h"

namespace gl {
namespace {

// An ads manager on its services object, as the first scene holds it, over the simulated
// mediation with instant start-up and half-second loads.
struct AdsManagerTest : ::testing::Test {
  // The installation's key, as a user configures it.
  const std::string key = std::string(86, 'q');
  // Members are built in the order declared: the key before its characters are handed over here,
  // this variable before the world and the manager that reads it.
  const testing::ScopedEnv configuredKey{"GAUNTLANE_AD_SDK_KEY", key.c_str()};
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  AdsSim& sim = *world->System<AdsSim>();
  // Held by pointer so that a test can destroy the settings object midway; the reference below
  // must not be used after that.
  std::unique_ptr<AdUnitID> idsOwner = std::make_unique<AdUnitID>();
  AdUnitID& ids = *idsOwner;
  GameObject& services = GameObject::Create("Services");
  GameObject& panel = GameObject::Create("Loading");
  AdsManager* ads = nullptr;

  AdsManagerTest() {
    AdsSimSettings s;
    s.initSeconds = 0;
    s.loadSeconds = 0.5f;
    s.interstitialSeconds = 2;
    s.rewardedSeconds = 4;
    // Earlier than the 4 s at which the ad ends, so an ad that runs to its end has earned its
    // reward.
    s.rewardAfterSeconds = 3;
    sim.Configure(s);
    ids.AOS_IS_AdUnitID = "test-interstitial";
    ids.AOS_RV_AdUnitID = "test-rewarded";
    ids.AOS_BN_AdUnitID = "test-banner";
    // Hidden at first, so a visible panel later can only mean that the manager showed it.
    panel.SetActive(false);
  }
  // Changes only how loads are answered and keeps the timings set in the constructor. Each letter
  // answers one load: F fails it, L delivers an ad.
  void Pattern(std::string loads) {
    AdsSimSettings s = sim.settings();
    s.loadPattern = std::move(loads);
    sim.Configure(s);
  }
  // The object is inactive while the component is added and its fields are set, because the
  // manager starts its work on activation and would otherwise find the defaults.
  AdsManager& Make(GameObject& on, AdLoadingOrder order = AdLoadingOrder::Banner_Inter_Reward, float delay = 3) {
    on.SetActive(false);
    auto& m = on.AddComponent<AdsManager>();
    m.adLoadingOrder = order;
    m.delayPerAdType = delay;
    m.adUnitIDs = &ids;
    m.pannelLoading = &panel;
    on.SetActive(true);
    return m;
  }
  // Starts the manager and runs until every format has been set up and loaded.
  void StartAll() {
    // With 0.1 s between formats and 0.5 s per load, the rewarded ad is ready after about 0.6 s,
    // well within the second run here.
    ads = &Make(services, AdLoadingOrder::Inter_Reward_Banner, 0.1f);
    world->RunSeconds(1.0);
    ASSERT_TRUE(ads->IsInterstitialReady());
    ASSERT_TRUE(ads->IsRewardedReady());
  }
};

TEST_F(AdsManagerTest, GivesTheSdkTheKeyConfiguredForThisInstallation) {
  // Not the settings object that ships with the app: a real key there would be a secret in
  // the repository.
  Make(services);
  // No frame has run since Make, so the key must be passed on during activation itself.
  EXPECT_EQ(sim.sdkKey(), key);
}

TEST_F(AdsManagerTest, StartsTheSdkWithConsentAndSetsUpFormatsInThePackedOrder) {
  struct Case {
    AdLoadingOrder order;
    AdFormat first, second, third;
  };
  const Case cases[] = {
      {AdLoadingOrder::Inter_Reward_Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner},
      {AdLoadingOrder::Inter_Banner_Reward, AdFormat::Interstitial, AdFormat::Banner, AdFormat::Rewarded},
      {AdLoadingOrder::Reward_Inter_Banner, AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner},
      {AdLoadingOrder::Reward_Banner_Inter, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Interstitial},
      {AdLoadingOrder::Banner_Inter_Reward, AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded},
      {AdLoadingOrder::Banner_Reward_Inter, AdFormat::Banner, AdFormat::Rewarded, AdFormat::Interstitial},
  };
  for (const Case& c : cases) {
    // A new world for each order starts the load counts and the banner state from zero.
    std::unique_ptr<World> w = CreateWorld(WorldOptions{.quietLog = true});
    AdsSim& s = *w->System<AdsSim>();
    AdsSimSettings settings;
    settings.initSeconds = 0;
    s.Configure(settings);
    AdUnitID unitIds;
    unitIds.AOS_IS_AdUnitID = "i";
    unitIds.AOS_RV_AdUnitID = "r";
    unitIds.AOS_BN_AdUnitID = "b";
    GameObject& o = GameObject::Create("Services");
    o.SetActive(false);
    auto& m = o.AddComponent<AdsManager>();
    // The delay is not set here, so the 3 s spacing checked below is the component's own default.
    m.adLoadingOrder = c.order;
    m.adUnitIDs = &unitIds;
    o.SetActive(true);
    EXPECT_TRUE(s.sdkKeySet());
    EXPECT_TRUE(s.hasUserConsent());
    EXPECT_FALSE(s.userId().empty());
    EXPECT_EQ(s.userId(), Brindle::Sundial::CustomUserID());
    EXPECT_EQ(AttributionSdk::customUserId(), s.userId());

    // A banner counts as set up once it is created, the other two at their first load request.
    auto setUp = [&](AdFormat f) { return f == AdFormat::Banner ? s.bannerCreated() : s.loadRequests(f) > 0; };
    double at[3] = {-1, -1, -1};
    // 480 frames are 8 s at 60 frames a second, enough for the third format, due 6 s after the
    // first.
    for (int frame = 0; frame < 60 * 8; ++frame) {
      w->RunFrames(1);
      for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        double& t = at[static_cast<int>(f)];
        // -1 means not seen yet, so only the first moment is kept. The array is indexed by the
        // format's enum value.
        if (t < 0 && setUp(f)) t = w->time();
      }
    }
    const double first = at[static_cast<int>(c.first)];
    const int order = static_cast<int>(c.order);
    EXPECT_GT(first, 0) << "order " << order;
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(at[static_cast<int>(c.second)] - first, 3.0, 0.02) << "order " << order;
    EXPECT_NEAR(at[static_cast<int>(c.third)] - first, 6.0, 0.02) << "order " << order;
    EXPECT_TRUE(m.delayedLoadCoroutine.empty());
  }
}

TEST_F(AdsManagerTest, InterstitialLoadFailuresBackOffTwoFourEightAndResetOnSuccess) {
  Pattern("FFFLF");
  // Without ids the other two formats request nothing, leaving the interstitial's loads alone on
  // the timeline.
  ids.AOS_RV_AdUnitID.clear();
  ids.AOS_BN_AdUnitID.clear();
  ads = &Make(services, AdLoadingOrder::Inter_Reward_Banner, 0);
  std::vector<double> requests;
  int seen = 0;
  // Six requests take about 18.5 s: waits of 2.5, 4.5 and 8.5 s, a load of 0.5 s, then 2.5 s more.
  // The 40 s limit only ends a run in which they never come.
  for (int frame = 0; frame < 60 * 40 && requests.size() < 6; ++frame) {
    world->RunFrames(1);
    if (sim.loadRequests(AdFormat::Interstitial) > seen) {
      seen = sim.loadRequests(AdFormat::Interstitial);
      requests.push_back(world->time());
    }
    // The fourth load is the one that succeeds. Showing and closing its ad brings the fifth
    // request, which fails again.
    if (requests.size() == 4 && ads->IsInterstitialReady()) {
      EXPECT_EQ(ads->retryAttempt_IS, 0);
      ads->ShowInterstitial("IS");
      AdsSdk::Close();
    }
  }
  // Each load answers 0.5 s after it was asked; a failure asks again after 2^n s.
  ASSERT_GE(requests.size(), 6u);
  EXPECT_NEAR(requests[1] - requests[0], 0.5 + 2, 0.05);
  EXPECT_NEAR(requests[2] - requests[1], 0.5 + 4, 0.05);
  EXPECT_NEAR(requests[3] - requests[2], 0.5 + 8, 0.05);
  // Without the reset, the next wait would be 2^4 = 16 s instead of 2 s.
  EXPECT_NEAR(requests[5] - requests[4], 0.5 + 2, 0.05);
  EXPECT_EQ(ads->retryAttempt_IS, 1);
}

TEST_F(AdsManagerTest, RewardedFailuresKeepTheirOwnCount) {
  Pattern("F");
  ids.AOS_IS_AdUnitID.clear();
  ids.AOS_BN_AdUnitID.clear();
  ads = &Make(services, AdLoadingOrder::Reward_Inter_Banner, 0);
  // Just past the first answer at 0.5 s: one failure is counted and the retry is pending.
  world->RunSeconds(0.6);
  EXPECT_EQ(ads->retryAttempt_RV, 1);
  EXPECT_EQ(ads->retryAttempt_IS, 0);
  EXPECT_TRUE(ads->IsInvoking("LoadRewardedAd"));
  // The retry runs at about 2.5 s and fails at about 3.0 s, so by 3.2 s the count is 2.
  world->RunSeconds(2.6);
  EXPECT_EQ(ads->retryAttempt_RV, 2);
  EXPECT_TRUE(Log::Contains("Trying to initialize <color=blue>Interstitial</color> Ad with EMPTY Ad Unit ID!"));
  EXPECT_TRUE(Log::Contains("Trying to initialize <color=blue>Banner</color> Ad with EMPTY Ad Unit ID!"));
}

TEST_F(AdsManagerTest, NothingIsShownAndNoCallbackRunsWithoutAReadyAd) {
  Pattern("FL");
  ads = &Make(services, AdLoadingOrder::Inter_Reward_Banner, 0.1f);
  // The first loads fail at about 0.5 and 0.6 s, and their retries are 2 s away, so neither format
  // has an ad now.
  world->RunSeconds(0.7);
  ASSERT_FALSE(ads->IsInterstitialReady());
  ASSERT_FALSE(ads->IsRewardedReady());

  const int interstitialLoads = sim.loadRequests(AdFormat::Interstitial);
  // Asking to show an ad that is not ready requests a load at once, without waiting for the retry,
  // and leaves time and the overlay alone.
  ads->ShowInterstitial("IS");
  EXPECT_EQ(sim.loadRequests(AdFormat::Interstitial), interstitialLoads + 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(AdsSdk::screen().fullScreen);

  int early = 0;
  int late = 0;
  const int rewardedLoads = sim.loadRequests(AdFormat::Rewarded);
  ads->ShowRewardedVideo([&] { ++early; }, "RV");
  EXPECT_EQ(sim.loadRequests(AdFormat::Rewarded), rewardedLoads + 1);
  // The refused callback must not be stored, or the next ad's reward could run it.
  EXPECT_FALSE(ads->onRewarded);
  world->RunSeconds(3);
  ASSERT_TRUE(ads->IsRewardedReady());
  ads->ShowRewardedVideo([&] { ++late; }, "RV");
  world->RunRealSeconds(4.1);
  EXPECT_EQ(early, 0);
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(ads->onRewarded);
  // A reward with no callback waiting is ignored.
  ads->OnRewardedAdReceivedRewardEvent("test-rewarded", AdReward{}, AdInfo{});
  EXPECT_EQ(late, 1);
}

TEST_F(AdsManagerTest, InterstitialStopsTimeAndShowsTheOverlayUntilHidden) {
  StartAll();
  // A scale other than 1 shows that closing the ad sets time to full speed and does not bring back
  // the earlier value.
  world->SetTimeScale(0.5f);
  ads->ShowInterstitial("IS");
  EXPECT_TRUE(AdsSdk::screen().fullScreen);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  world->RunRealSeconds(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // 2.1 s in all, just past the ad's 2 s.
  world->RunRealSeconds(1.1);
  EXPECT_FALSE(AdsSdk::screen().fullScreen);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Closing the ad leads to a new load, ready after its 0.5 s.
  world->RunSeconds(0.6);
  EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(AdsManagerTest, ShownPlacementsGoToTheAnalyticsComponent) {
  auto& events = GameObject::Create("Analytics").AddComponent<EventsManager>();
  StartAll();
  ads->ShowInterstitial("after clear");
  EXPECT_EQ(events.interstitialPlacement, "after clear");
  AdsSdk::Close();
  // A null callback is accepted, and the placement is still passed on.
  ads->ShowRewardedVideo(nullptr, "shop");
  EXPECT_EQ(events.rewardedPlacement, "shop");
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, BannerAskedForBeforeItExistsAppearsWhenCreated) {
  ads = &Make(services, AdLoadingOrder::Inter_Reward_Banner, 3);
  ads->ShowBanner();
  EXPECT_TRUE(ads->showBannerOnLoad);
  EXPECT_FALSE(ads->isBannerCreated);
  // The banner comes third, two delays of 3 s after the start: absent at 5.9 s, present at 6.1 s.
  world->RunSeconds(5.9);
  EXPECT_FALSE(sim.bannerCreated());
  world->RunSeconds(0.2);
  EXPECT_TRUE(ads->isBannerCreated);
  EXPECT_TRUE(sim.bannerVisible());
  ads->HideBannder();
  EXPECT_FALSE(sim.bannerVisible());
  ads->ShowBanner();
  EXPECT_TRUE(sim.bannerVisible());
}

TEST_F(AdsManagerTest, SecondManagerRemovesItselfAndTheFirstKeepsWorking) {
  StartAll();
  GameObject& other = GameObject::Create("More services");
  Make(other);
  // By the end of this frame the second component is gone, while the object that held it stays.
  world->RunFrames(1);
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(other.GetComponent<AdsManager>(), nullptr);
  EXPECT_NE(GameObject::Find("More services"), nullptr);
  ads->ShowInterstitial("IS");
  EXPECT_TRUE(AdsSdk::screen().fullScreen);
  // A single show proves that the second manager did not act on the request as well.
  EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1);
}

TEST_F(AdsManagerTest, FindsItsAdUnitIdsWhenTheSceneNamesNone) {
  // Exactly one loaded settings object is taken.
  services.SetActive(false);
  auto& m = services.AddComponent<AdsManager>();
  services.SetActive(true);
  EXPECT_EQ(m.adUnitIDs.get(), &ids);

  // With none loaded, the stored "AdUnitIDs.asset" is read.
  idsOwner.reset();
  // The first manager must be gone before the next is made, or the new one would count as a second
  // and remove itself.
  GameObject::Destroy(&services);
  world->RunFrames(1);
  GameObject& o = GameObject::Create("Stored services");
  auto& stored = o.AddComponent<AdsManager>();
  ASSERT_TRUE(stored.adUnitIDs);
  EXPECT_FALSE(stored.adUnitIDs->interstitialAdUnitId().empty());
  EXPECT_FALSE(stored.adUnitIDs->bannerAdUnitId().empty());
}

TEST_F(AdsManagerTest, SeveralAdUnitIdObjectsLeaveEveryFormatUnset) {
  // Together with the fixture's own object this makes two loaded, so the choice is ambiguous and
  // neither is taken.
  AdUnitID another;
  services.SetActive(false);
  auto& m = services.AddComponent<AdsManager>();
  // No delay between formats, so all three set-ups are tried within the half second run below.
  m.delayPerAdType = 0;
  services.SetActive(true);
  world->RunSeconds(0.5);
  EXPECT_FALSE(m.adUnitIDs);
  EXPECT_TRUE(Log::Contains("There should only be 1 Ad unit ID object"));
  for (const char* format : {"Interstitial", "Rewarded", "Banner"})
    EXPECT_TRUE(Log::Contains("Trying to initialize <color=blue>" + std::string(format) +
                              "</color> Ad with EMPTY Ad Unit ID!"));
  // An empty id stops a format before it reaches the SDK: nothing is requested or created.
  EXPECT_EQ(sim.loadRequests(AdFormat::Interstitial), 0);
  EXPECT_FALSE(sim.bannerCreated());
}

}  // namespace
}  // namespace gl
