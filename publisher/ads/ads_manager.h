#pragma once
// The app's single gate to the ad mediation: starts the SDK with the player's id, sets up
// the banner, interstitial and rewarded formats one after another, keeps a full-screen ad of
// each kind loaded (retrying failed loads after 2, 4, 8 ... seconds) and shows ads on request.
// While an interstitial is on screen the game's time scale is 0.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads_sdk.h"
#include "platform/callback.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "publisher/ads/ad_loading_order.h"
#include "publisher/ads/ad_unit_id.h"

namespace gl {

class AdsManager final : public Component {
 public:
  static inline Ref<AdsManager> instance;

  bool showBannerOnLoad = false;
  AdLoadingOrder adLoadingOrder = AdLoadingOrder::Banner_Inter_Reward;
  float delayPerAdType = 3.0f;  // the editor keeps it within 0-30
  Ref<AdUnitID> adUnitIDs;
  Ref<GameObject> pannelLoading;
  Callback onRewarded;
  // Routines are run by name: the name of the running staggered set-up, empty once it ends.
  std::string_view delayedLoadCoroutine;
  bool isBannerCreated = false;
  int retryAttempt_IS = 0;
  int retryAttempt_RV = 0;

  void Awake() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

  // --- requests from the game ---
  void ShowInterstitial(const std::string& placement);
  void ShowRewardedVideo(Callback onRewarded, const std::string& placement);
  void ShowBanner();
  void HideBannder();
  bool IsInterstitialReady() const;
  bool IsRewardedReady() const;
  void LoadInterstitial();
  void LoadRewardedAd();
  [[deprecated("the staggered set-up loads every format")]] void LoadInterstitialAtFirst();
  [[deprecated("the staggered set-up loads every format")]] void LoadRewardedAdAtFirst();
  [[deprecated("the staggered set-up loads every format")]] void LoadBannerAtFirst();

  // --- set-up ---
  void ValidateAdUnitID();
  void OnSdkInitialized();
  Routine DelayedAdLoad();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();

  // --- ad events ---
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& info);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const AdError& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const AdError& error, const AdInfo& info);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo& info);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& info);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdError& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& error, const AdInfo& info);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& info);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward, const AdInfo& info);

 private:
  const std::string& InterstitialId() const;
  const std::string& RewardedId() const;
  const std::string& BannerId() const;

  // The settings object found in the stored resources when the scene names none.
  std::unique_ptr<AdUnitID> storedAdUnitIDs_;
  // Each format's handlers are subscribed once, however often its set-up runs.
  bool interstitialHandlers_ = false;
  bool rewardedHandlers_ = false;
};

}  // namespace gl
