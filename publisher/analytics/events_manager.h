#pragma once
// Reports the player's progress and ad revenue to the analytics SDK: "Try" and "Clear" per
// stage (mirrored as the SDK's level events), "ad_impression" per paid ad, and app-open once
// the SDK is ready. Reports made before the SDK is ready are dropped.
#include <map>
#include <memory>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/analytics_sdk.h"
#include "platform/component.h"
#include "publisher/analytics/retention.h"

namespace gl {

class EventsManager final : public Component {
 public:
  static inline Ref<EventsManager> instance;

  std::string rewardedPlacement = "RV";
  std::string interstitialPlacement = "IS";
  std::unique_ptr<Retention> retentionTracker;
  bool isAnalyticsReady = false;
  AnalyticsApp _app;

  void Awake() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

  void TryStage(int stageNum);
  void ClearStage(int stageNum);
  void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);

  void TrackInterstitialAdRevenue(const std::string& adUnitId, const AdInfo& adInfo);
  void TrackRewardedAdRevenue(const std::string& adUnitId, const AdInfo& adInfo);
  void TrackBannerAdRevenue(const std::string& adUnitId, const AdInfo& adInfo);

  int retention();

 private:
  void OnInitialized();
  void ReportStage(std::string_view eventName, std::string_view levelEvent, int stageNum);
  void ReportRevenue(std::string_view format, const std::string* placement, const AdInfo& adInfo);
};

}  // namespace gl
