/*
 * Turns game progress and paid ads into analytics events. Awake starts an asynchronous dependency
 * check; only when it reports Available does OnInitialized raise isAnalyticsReady and subscribe to
 * the revenue events. The reporting methods return at once while that flag is false, so nothing is
 * queued for later. AdsManager writes the placement fields just before it shows a full-screen ad,
 * and ReportRevenue reads them when the SDK says the ad was paid.
 */
#include "publisher/analytics/events_manager.h"

#include <array>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "publisher/identity/sundial.h"

namespace gl {

namespace {
std::string_view StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    // Leaves the switch for the shared return below, which also catches a value outside the enum.
    case DependencyStatus::UnavailableOther: break;
  }
  return "UnavailableOther";
}
}  // namespace

void EventsManager::Fields(FieldVisitor& v) {
  Field(v, "rewardedPlacement", rewardedPlacement);
  Field(v, "interstitialPlacement", interstitialPlacement);
}

void EventsManager::Awake() {
  if (instance && instance.get() != this) {
    Log::Warning("Duplicate EventsManager! Please make sure to keep only one object in the game");
    // Takes the whole game object, not only this component; returning right after keeps the first
    // instance in charge.
    GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  // Built before the dependency check, so day zero is stamped on the first launch even if
  // analytics turns out to be unavailable.
  retentionTracker = std::make_unique<Retention>();
  isAnalyticsReady = false;
  AnalyticsSdk::CheckAndFixDependenciesAsync(*this, [this](DependencyStatus status) {
    if (status == DependencyStatus::Available) {
      _app = AnalyticsSdk::DefaultInstance();
      OnInitialized();
    } else {
      Log::Error("Could not resolve all analytics dependencies: " + std::string(StatusName(status)));
    }
  });
}

void EventsManager::OnDestroy() {
  // A destroyed duplicate also comes through here and must not clear the reference to the live
  // one.
  if (instance.get() == this) instance.reset();
}

void EventsManager::OnInitialized() {
  isAnalyticsReady = true;
  // The id is set before the first event, so that app-open is logged with it already in place.
  AnalyticsSdk::SetUserId(Brindle::Sundial::CustomUserID());
  AnalyticsSdk::LogEvent(AnalyticsSdk::EventAppOpen);
  AdsSdk::OnAdRevenuePaid(AdFormat::Interstitial, *this,
                          [this](const std::string& id, const AdInfo& info) { TrackInterstitialAdRevenue(id, info); });
  AdsSdk::OnAdRevenuePaid(AdFormat::Rewarded, *this,
                          [this](const std::string& id, const AdInfo& info) { TrackRewardedAdRevenue(id, info); });
  AdsSdk::OnAdRevenuePaid(AdFormat::Banner, *this,
                          [this](const std::string& id, const AdInfo& info) { TrackBannerAdRevenue(id, info); });
}

// Gives -1 until Awake has built the tracker.
int EventsManager::retention() { return retentionTracker ? retentionTracker->Day() : -1; }

void EventsManager::TryStage(int stageNum) {
  ReportStage("Try", AnalyticsSdk::EventLevelStart, stageNum);
}

void EventsManager::ClearStage(int stageNum) {
  ReportStage("Clear", AnalyticsSdk::EventLevelEnd, stageNum);
}

// Sends two events for one stage call. ClearStage(7) on day 2 logs "Clear" with Stage "Stage 7"
// and Retention "Day 2", then the SDK's level-end event with the level name "Stage 7".
void EventsManager::ReportStage(std::string_view eventName, std::string_view levelEvent, int stageNum) {
  if (!isAnalyticsReady) return;
  const std::string stage = "Stage " + std::to_string(stageNum);
  const std::string day = "Day " + std::to_string(retention());
  const std::array parameters{AnalyticsParameter("Stage", stage), AnalyticsParameter("Retention", day)};
  AnalyticsSdk::LogEvent(eventName, parameters);
  AnalyticsSdk::LogEvent(levelEvent, AnalyticsSdk::ParameterLevelName, stage);
}

void EventsManager::LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
  if (!isAnalyticsReady) return;
  std::vector<AnalyticsParameter> list;
  list.reserve(parameters.size());
  // A std::map iterates in key order, so the parameters go out sorted by name, not in the order
  // the caller added them.
  for (const auto& [name, value] : parameters) list.emplace_back(name, value);
  AnalyticsSdk::LogEvent(eventName, list);
}

void EventsManager::TrackInterstitialAdRevenue(const std::string&, const AdInfo& adInfo) {
  ReportRevenue("Interstitial", &interstitialPlacement, adInfo);
}

void EventsManager::TrackRewardedAdRevenue(const std::string&, const AdInfo& adInfo) {
  ReportRevenue("Rewarded Video", &rewardedPlacement, adInfo);
}

void EventsManager::TrackBannerAdRevenue(const std::string&, const AdInfo& adInfo) {
  ReportRevenue("Banner", nullptr, adInfo);
}

void EventsManager::ReportRevenue(std::string_view format, const std::string* placement, const AdInfo& adInfo) {
  if (!isAnalyticsReady) return;
  std::vector<AnalyticsParameter> parameters;
  // Six is the full set; a banner passes a null placement and sends five.
  parameters.reserve(6);
  parameters.emplace_back("ad_platform", AdsSdk::platformName());
  parameters.emplace_back("ad_source", adInfo.networkName);
  parameters.emplace_back("ad_format", format);
  if (placement) parameters.emplace_back("ad_placement", *placement);
  parameters.emplace_back("currency", "USD");
  parameters.emplace_back("value", adInfo.revenue);
  AnalyticsSdk::LogEvent("ad_impression", parameters);
}

}  // namespace gl
