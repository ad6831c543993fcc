/*
 * Tests the analytics manager against a simulated SDK that writes events to a log file. A manager
 * starts a dependency check on creation and reports once that has succeeded; the tests create one,
 * run real time past the check, call a reporting method and read the log back as JSON. The first
 * event after a successful check is app_open, so a test's own events begin at index 1. The
 * retention day in stage events comes from the device clock and a stored stamp, which is why the
 * fixture fixes the clock.
 */
#include "publisher/analytics/events_manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/device_system.h"
#include "engine/engine.h"
#include "engine/net/loopback_server.h"
#include "engine/services/ads_sim.h"
#include "engine/services/analytics_sim.h"
#include "platform/ads_sdk.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "publisher/identity/sundial.h"

namespace gl {
namespace {

using nlohmann::json;

// With the fixture's nine-hour offset this is 14:25:33 local time on the same date.
const DateTime kNow = DateTime::FromParts(2024, 3, 10, 5, 25, 33, DateTimeKind::Utc);

struct EventsManagerTest : ::testing::Test {
  // The analytics start reads the custom user id, which starts the identity library and its
  // ping: it goes to a local server.
  testing::LoopbackServer pingServer;
  std::unique_ptr<World> world;

  EventsManagerTest() {
    // Has to be set before a manager starts, because that start sets off the ping.
    setenv(Brindle::Accessor::kEndpointVariable, pingServer.base().c_str(), 1);
    world = CreateWorld(WorldOptions{.quietLog = true});
    DeviceSystem::Of(*world).SetClock(kNow, 9 * 3600);
    DeviceSystem::Of(*world).SetPlatform(PlatformKind::Other);
    Configure(0);
    // Drops what the setup logged, so that log checks see the test's own lines.
    Log::ClearEntries();
  }
  ~EventsManagerTest() override {
    // The library is shut down while the world and the ping server still exist. The server is a
    // member, so it goes last, after this body has ended.
    Brindle::Sundial::Shutdown();
    world.reset();
    unsetenv(Brindle::Accessor::kEndpointVariable);
  }
  // The check takes 0.5 s of real time and then answers with `status`; 0 is the successful result.
  // It must be configured before a manager is made.
  void Configure(int status) {
    AnalyticsSim::Of(*world).Configure(AnalyticsSimSettings{.checkSeconds = 0.5f, .dependencyStatus = status});
  }
  EventsManager& Make() { return GameObject::Create("Analytics").AddComponent<EventsManager>(); }
  EventsManager& MakeReady() {
    EventsManager& m = Make();
    // 0.6 s is just past the 0.5 s check.
    world->RunRealSeconds(0.6);
    EXPECT_TRUE(m.isAnalyticsReady);
    return m;
  }
  // Reads the whole log again on each call, one JSON object per line, so a result is a snapshot
  // and later events need a new call.
  std::vector<json> Events() const {
    std::vector<json> out;
    std::ifstream in(AnalyticsSim::Of(*world).logPath());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
  // The parameters of an event as [name, value] pairs, in order.
  static json Params(const json& event) {
    // Starting from an explicit array makes an event without parameters give [] and not null.
    json out = json::array();
    for (const json& p : event["parameters"]) out.push_back({p["name"], p["value"]});
    return out;
  }
};

TEST_F(EventsManagerTest, ReportsWaitForTheSdkThenCarryStageAndRetentionDay) {
  EventsManager& manager = Make();
  EXPECT_EQ(EventsManager::instance.get(), &manager);
  manager.TryStage(1);  // before the check has completed: dropped, not queued
  // 0.4 s is short of the 0.5 s check, and the 0.2 s that follow take it past.
  world->RunRealSeconds(0.4);
  EXPECT_FALSE(manager.isAnalyticsReady);
  world->RunRealSeconds(0.2);
  ASSERT_TRUE(manager.isAnalyticsReady);
  EXPECT_TRUE(manager._app.valid());

  manager.TryStage(12);
  manager.ClearStage(12);
  const std::vector<json> events = Events();
  // One app_open plus two events for each of the two stage calls makes five. The early TryStage(1)
  // would have added more had it been queued.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]["name"], "app_open");
  EXPECT_EQ(events[0]["parameters"], json::array());
  EXPECT_EQ(events[0]["user_id"], Store::GetString("PREF_IDCU"));
  EXPECT_EQ(events[0]["user_id"].get<std::string>().size(), 32u);
  EXPECT_EQ(events[1]["name"], "Try");
  EXPECT_EQ(Params(events[1]), json::parse(R"([["Stage","Stage 12"],["Retention","Day 0"]])"));
  EXPECT_EQ(events[2]["name"], "level_start");
  EXPECT_EQ(Params(events[2]), json::parse(R"([["level_name","Stage 12"]])"));
  EXPECT_EQ(events[3]["name"], "Clear");
  EXPECT_EQ(Params(events[3]), json::parse(R"([["Stage","Stage 12"],["Retention","Day 0"]])"));
  EXPECT_EQ(events[4]["name"], "level_end");
}

TEST_F(EventsManagerTest, ClockSetBackBelowTheStampReportsANegativeDay) {
  // Stamped while the clock ran two days ahead.
  DeviceSystem::Of(*world).SetClock(kNow.AddDays(2), 9 * 3600);
  // Constructing it writes the stamp, here local midnight of March 12 with the seconds kept:
  // 00:00:33.
  Retention stamped;
  DeviceSystem::Of(*world).SetClock(kNow, 9 * 3600);
  EventsManager& manager = MakeReady();
  // From the stamp back to March 10, 14:25:33 is 1 day, 9 hours and 35 minutes. That is about -1.4
  // days, and cutting toward zero gives -1.
  manager.TryStage(3);
  EXPECT_EQ(Params(Events().at(1)), json::parse(R"([["Stage","Stage 3"],["Retention","Day -1"]])"));
}

TEST_F(EventsManagerTest, AdRevenueReportsTheirFormatPlacementAndValue) {
  EventsManager& manager = MakeReady();
  manager.interstitialPlacement = "IS";
  manager.rewardedPlacement = "RV";
  AdInfo info;
  info.networkName = "NetA";
  info.revenue = 0.0125;
  manager.TrackInterstitialAdRevenue("unit", info);
  manager.TrackRewardedAdRevenue("unit", info);
  // Banners carry no placement, so their event has five parameters where the other two have six.
  manager.TrackBannerAdRevenue("unit", info);

  const std::string platform(AdsSdk::platformName());
  const std::vector<json> events = Events();
  ASSERT_EQ(events.size(), 4u);
  auto pairs = [](std::initializer_list<std::pair<std::string, json>> list) {
    json out = json::array();
    for (const auto& [name, value] : list) out.push_back(json::array({name, value}));
    return out;
  };
  const json expected[] = {
      pairs({{"ad_platform", platform}, {"ad_source", "NetA"}, {"ad_format", "Interstitial"}, {"ad_placement", "IS"},
             {"currency", "USD"}, {"value", 0.0125}}),
      pairs({{"ad_platform", platform}, {"ad_source", "NetA"}, {"ad_format", "Rewarded Video"}, {"ad_placement", "RV"},
             {"currency", "USD"}, {"value", 0.0125}}),
      pairs({{"ad_platform", platform}, {"ad_source", "NetA"}, {"ad_format", "Banner"}, {"currency", "USD"},
             {"value", 0.0125}}),
  };
  for (int i = 0; i < 3; ++i) {
    // The shift by one skips app_open at index 0.
    EXPECT_EQ(events[static_cast<std::size_t>(i) + 1]["name"], "ad_impression");
    EXPECT_EQ(Params(events[static_cast<std::size_t>(i) + 1]), expected[i]);
  }
  // Index 4 is the banner's value, which must be sent as a floating-point number and not as text.
  EXPECT_TRUE(Params(events[3])[4][1].is_number_float());
}

TEST_F(EventsManagerTest, RevenuePaidByTheAdSdkIsReported) {
  AdsSim& ads = *world->System<AdsSim>();
  AdsSimSettings s;
  s.initSeconds = 0.1f;
  s.loadSeconds = 0.1f;
  // A single network leaves no doubt about which source name the event must carry.
  s.networks = {"NetB"};
  s.interstitialRevenue = 0.5f;
  ads.Configure(s);
  // The manager is ready before the ad SDK shows anything, since an event reported earlier would
  // be dropped.
  EventsManager& manager = MakeReady();
  manager.interstitialPlacement = "IS";
  AdsSdk::SetSdkKey(std::string(86, 'k'));
  AdsSdk::InitializeSdk();
  // Initialisation and loading take 0.1 s each, and each gets 0.2 s to finish before the next step
  // depends on it.
  world->RunRealSeconds(0.2);
  AdsSdk::LoadInterstitial("unit");
  world->RunRealSeconds(0.2);
  ASSERT_TRUE(AdsSdk::IsInterstitialReady("unit"));
  AdsSdk::ShowInterstitial("unit");

  // No time runs between the show and this read, so the revenue event is already in the log when
  // ShowInterstitial returns.
  const json last = Events().back();
  EXPECT_EQ(last["name"], "ad_impression");
  EXPECT_EQ(Params(last)[1], json::parse(R"(["ad_source","NetB"])"));
  EXPECT_EQ(Params(last)[3], json::parse(R"(["ad_placement","IS"])"));
  EXPECT_DOUBLE_EQ(Params(last)[5][1].get<double>(), 0.5);
}

TEST_F(EventsManagerTest, FailedDependencyCheckLogsItsStatusAndSendsNothing) {
  Configure(static_cast<int>(DependencyStatus::UnavailableMissing));
  EventsManager& manager = Make();
  // Twice the length of the check, so the manager is not ready because the check failed and not
  // because it is still running.
  world->RunRealSeconds(1.0);
  EXPECT_FALSE(manager.isAnalyticsReady);
  EXPECT_TRUE(Log::Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
  manager.TryStage(2);
  manager.LogCustomEvent("Custom", {{"a", "1"}});
  // Not even app_open is sent, and the stage and custom events are dropped too.
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventsManagerTest, DependencyCheckAnswersOnTheMainLoop) {
  GameObject& owner = GameObject::Create("owner");
  // A default thread id matches no running thread, so the comparison below also fails if the
  // callback never comes.
  std::thread::id answeredOn;
  AnalyticsSdk::CheckAndFixDependenciesAsync(owner, [&](DependencyStatus) { answeredOn = std::this_thread::get_id(); });
  GameObject& gone = GameObject::Create("gone");
  bool goneCalled = false;
  AnalyticsSdk::CheckAndFixDependenciesAsync(gone, [&](DependencyStatus) { goneCalled = true; });
  // Destroyed before the check answers: a callback belongs to its owner object and is not called
  // once that is gone.
  GameObject::Destroy(&gone);
  world->RunRealSeconds(0.6);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_FALSE(goneCalled);
}

TEST_F(EventsManagerTest, CustomEventsSendTheirParametersInKeyOrder) {
  EventsManager& manager = MakeReady();
  // Passed as b, a and expected as a, b.
  manager.LogCustomEvent("Custom", {{"b", "2"}, {"a", "1"}});
  const json last = Events().back();
  EXPECT_EQ(last["name"], "Custom");
  EXPECT_EQ(Params(last), json::parse(R"([["a","1"],["b","2"]])"));
}

TEST_F(EventsManagerTest, ASecondManagerRemovesItsObject) {
  EventsManager& first = Make();
  GameObject& other = GameObject::Create("Analytics (copy)");
  other.AddComponent<EventsManager>();
  // The duplicate is reported as soon as the component is added, whereas its object takes until
  // the next frame to go. The Ref then turns false, which makes the check on `copy` possible.
  EXPECT_TRUE(Log::Contains("Duplicate EventsManager! Please make sure to keep only one object in the game"));
  Ref<GameObject> copy(&other);
  world->RunFrames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(EventsManager::instance.get(), &first);
}

}  // namespace
}  // namespace gl
