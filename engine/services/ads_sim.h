#pragma once
// The simulated ad mediation behind platform/ads_sdk.h. It behaves like a real mediation SDK
// on the main loop: start-up, loads that fill or fail by a pattern after a latency, shows that
// end after a set time or by the close control, rewards and revenue. Latencies and show times
// are real time, since an interstitial freezes game time. Every call and event is written to
// ads.jsonl in the data directory, so a user sees what would have gone to the network; keys
// and ad unit ids are never written there.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/services/traffic_file.h"
#include "platform/ads_sdk.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace gl {

// The settings object "AdsSimulation". Patterns are read one letter per attempt of an ad
// unit and repeat: in loadPattern 'L' fills and 'F' fails; in displayPattern 'S' shows and
// 'F' fails to display. An empty pattern always fills and shows.
struct AdsSimSettings {
  float initSeconds = 1.0f;
  float loadSeconds = 1.5f;
  std::string loadPattern = "L";
  int32_t loadErrorCode = 204;  // no fill
  std::string displayPattern = "S";
  int32_t displayErrorCode = -23;
  float interstitialSeconds = 5.0f;  // 0 or less: until closed
  float rewardedSeconds = 15.0f;     // 0 or less: until closed
  float rewardAfterSeconds = 10.0f;  // on screen this long earns the reward
  std::string rewardLabel = "coins";
  int32_t rewardAmount = 1;
  std::vector<std::string> networks{"SimNetwork Alpha", "SimNetwork Beta"};
  float interstitialRevenue = 0.012f;
  float rewardedRevenue = 0.025f;
  float bannerRevenue = 0.0006f;
  float bannerRefreshSeconds = 30.0f;

  // The longest any simulated wait may be; a longer one would stall the ads for good.
  static constexpr float kLongestSeconds = 3600;
  // The most one simulated impression may earn.
  static constexpr float kLargestRevenue = 1000;

  void Fields(FieldVisitor& v);
  // Empty when every value is one the simulation can run with, else the first that is not.
  std::string OutOfRange() const;
};

class AdsSim final : public WorldSystem {
 public:
  AdsSim();
  ~AdsSim() override;
  std::string_view name() const override { return "ads"; }
  void LateFrame(float deltaTime) override;

  // Replaces the settings (tests, or the app at start-up); loaded from "AdsSimulation" on
  // first use otherwise.
  void Configure(const AdsSimSettings& settings);
  const AdsSimSettings& settings();

  // --- the SDK calls (see platform/ads_sdk.h) ---
  bool IsInitialized() const { return initialized_; }
  void SetSdkKey(std::string_view key);
  void SetUserId(std::string_view userId);
  void SetHasUserConsent(bool consent);
  void InitializeSdk();

  void Load(AdFormat format, std::string_view adUnitId);
  bool IsReady(AdFormat format, std::string_view adUnitId) const;
  void Show(AdFormat format, std::string_view adUnitId, std::string_view placement);

  // Empty while every call and event has reached ads.jsonl; else why one did not.
  const std::string& trafficError() const { return log_.error(); }

  void CreateBanner(std::string_view adUnitId, BannerPosition position);
  void ShowBanner(std::string_view adUnitId);
  void HideBanner(std::string_view adUnitId);
  void DestroyBanner(std::string_view adUnitId);

  AdScreen screen() const;
  void Close();
  void Click();

  // --- subscriptions ---
  void OnInitialized(Object& owner, Callback handler);
  void OnLoaded(AdFormat format, Object& owner, AdInfoHandler handler);
  void OnLoadFailed(AdFormat format, Object& owner, AdErrorHandler handler);
  void OnDisplayed(AdFormat format, Object& owner, AdInfoHandler handler);
  void OnDisplayFailed(AdFormat format, Object& owner, AdDisplayErrorHandler handler);
  void OnHidden(AdFormat format, Object& owner, AdInfoHandler handler);
  void OnClicked(AdFormat format, Object& owner, AdInfoHandler handler);
  void OnRevenuePaid(AdFormat format, Object& owner, AdInfoHandler handler);
  void OnReceivedReward(Object& owner, AdRewardHandler handler);
  void Unsubscribe(const Object& owner);

  // --- for tests and the inspection commands ---
  const std::string& userId() const { return userId_; }
  bool hasUserConsent() const { return consent_; }
  bool sdkKeySet() const { return !sdkKey_.empty(); }
  const std::string& sdkKey() const { return sdkKey_; }
  int loadRequests(AdFormat format) const { return loadRequests_[Index(format)]; }
  int shows(AdFormat format) const { return shows_[Index(format)]; }
  bool bannerCreated() const { return banner_.created; }
  bool bannerVisible() const { return banner_.created && banner_.visible; }
  std::string logPath() const;

 private:
  template <class F>
  struct Handler {
    Ref<Object> owner;
    const Object* address = nullptr;
    F call;
    bool dead = false;
  };
  // A deque keeps the handler being called in place while another subscribes.
  template <class F>
  using Handlers = std::deque<Handler<F>>;

  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    UnitState state = UnitState::Idle;
    double dueAt = 0;  // real time the pending load completes
    int attempts = 0;
    int shows = 0;
    std::string network;
  };
  struct FullScreen {
    bool active = false;
    std::size_t unit = 0;
    double shownAt = 0;
    double endsAt = -1;  // -1: stays until closed
    double rewardAt = -1;
    bool rewarded = false;
    float previousTimeScale = 1;
    AdInfo info;
  };
  struct Banner {
    bool created = false;
    bool visible = false;
    bool loaded = false;
    bool loading = false;
    std::string id;
    BannerPosition position = BannerPosition::BottomCenter;
    int attempts = 0;
    double dueAt = 0;
    double nextRevenueAt = -1;
    std::string network;
  };

  static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
  static std::string_view FormatName(AdFormat format);
  Unit* FindUnit(AdFormat format, std::string_view id);
  const Unit* FindUnit(AdFormat format, std::string_view id) const;
  Unit& UnitFor(AdFormat format, std::string_view id);
  bool PatternSays(const std::string& pattern, int attempt, char failure) const;
  const std::string& NextNetwork();
  AdInfo InfoFor(const Unit& unit, double revenue) const;
  AdInfo BannerInfo(double revenue) const;
  double now() const;

  void CompleteLoad(Unit& unit);
  void CompleteBannerLoad();
  void EndFullScreen(const char* how);
  void PayBanner();

  void Record(std::string_view kind, std::string_view name, std::optional<AdFormat> format,
              std::string_view detail = {});
  void WriteLine(const std::string& line);
  void RecordEvent(std::string_view name, AdFormat format, const AdInfo* info, const AdError* error = nullptr);

  template <class F, class... Args>
  void Dispatch(Handlers<F>& list, const Args&... args);
  template <class F>
  void Prune(Handlers<F>& list);
  template <class F>
  static void Add(Handlers<F>& list, Object& owner, F call);

  AdsSimSettings settings_;
  bool configured_ = false;
  bool initialized_ = false;
  bool initializing_ = false;
  double initAt_ = 0;
  bool consent_ = false;
  std::string sdkKey_;
  std::string userId_;
  std::vector<Unit> units_;
  FullScreen screen_;
  Banner banner_;
  std::size_t nextNetwork_ = 0;
  int loadRequests_[3] = {0, 0, 0};
  int shows_[3] = {0, 0, 0};
  int dispatching_ = 0;

  Handlers<Callback> initializedHandlers_;
  Handlers<AdInfoHandler> loaded_[3];
  Handlers<AdErrorHandler> loadFailed_[3];
  Handlers<AdInfoHandler> displayed_[3];
  Handlers<AdDisplayErrorHandler> displayFailed_[3];
  Handlers<AdInfoHandler> hidden_[3];
  Handlers<AdInfoHandler> clicked_[3];
  Handlers<AdInfoHandler> revenuePaid_[3];
  Handlers<AdRewardHandler> reward_;

  TrafficFile log_{"ads"};
};

}  // namespace gl
