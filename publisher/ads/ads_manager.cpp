/*
 * Drives the ad SDK from start-up to the reward callback. Awake settles the ad unit ids,
 * subscribes and starts the SDK; the initialized event then launches DelayedAdLoad, which sets up
 * the formats one by one. The interstitial and rewarded set-ups subscribe to their events and
 * start a first load, and those events keep the cycle going: a closed or undisplayable ad loads
 * the next, a failed load schedules a retry. Showing a full-screen ad also hands its placement to
 * EventsManager, which reads it when the revenue event arrives.
 */
#include "publisher/ads/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/attribution_sdk.h"
#include "platform/log.h"
#include "platform/time.h"
#include "publisher/analytics/events_manager.h"
#include "publisher/identity/sundial.h"

namespace gl {

namespace {
constexpr const char* kAdUnitIDsObject = "AdUnitIDs.asset";

const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

void AdsManager::Fields(FieldVisitor& v) {
  Field(v, "showBannerOnLoad", showBannerOnLoad);
  Field(v, "adLoadingOrder", adLoadingOrder);
  Field(v, "delayPerAdType", delayPerAdType);
  // Clamped after the visit, so whatever value it brought in ends up in range: 45 becomes 30 and
  // -1 becomes 0.
  delayPerAdType = std::clamp(delayPerAdType, 0.0f, 30.0f);
  Field(v, "adUnitIDs", adUnitIDs);
  Field(v, "pannelLoading", pannelLoading);
}

void AdsManager::Operations(OperationVisitor& v) {
  // The load-failure retries call these by name after their back-off.
  v.Operation("LoadInterstitial", [this] { LoadInterstitial(); });
  v.Operation("LoadRewardedAd", [this] { LoadRewardedAd(); });
  v.Operation("ShowBanner", [this] { ShowBanner(); });
  v.Operation("HideBannder", [this] { HideBannder(); });
  v.RoutineOp("DelayedAdLoad", [this] { return DelayedAdLoad(); });
}

// ---------------------------------------------------------------- start-up

void AdsManager::Awake() {
  // A second manager removes itself before touching the SDK, so the live one stays the instance
  // and the SDK is not started again.
  if (instance && instance.get() != this) {
    GameObject::Destroy(this);
    return;
  }
  instance = this;
  ValidateAdUnitID();
  // Subscribed before InitializeSdk below, so the initialized event cannot fire with nobody
  // listening; the user id and the key are likewise in place before the start.
  AdsSdk::OnSdkInitialized(*this, [this] { OnSdkInitialized(); });

  const std::string userId = Brindle::Sundial::CustomUserID();
  AttributionSdk::SetCustomUserId(userId);

  // The key is a setting of the installation, never of the code or the repository.
  AdsSdk::SetSdkKey(AdsSdk::ConfiguredSdkKey());
  AdsSdk::SetUserId(userId);
  AdsSdk::SetHasUserConsent(true);
  AdsSdk::InitializeSdk();
}

// The subscribed lambdas capture this, so they must be dropped before the component goes.
void AdsManager::OnDestroy() { AdsSdk::Unsubscribe(*this); }

// Settles where the ids come from. A reference set in the scene wins; otherwise a single live
// AdUnitID is adopted, and with none alive the stored object is loaded and owned here. With two or
// more alive nothing is chosen: adUnitIDs stays null, the id getters return their empty fallback
// and each format's set-up stops at its warning.
void AdsManager::ValidateAdUnitID() {
  if (adUnitIDs) return;
  const auto& loaded = AdUnitID::Loaded();
  if (loaded.size() == 1) {
    adUnitIDs = loaded.front();
  } else if (loaded.size() > 1) {
    Log::Error("There should only be 1 Ad unit ID object");
  } else {
    storedAdUnitIDs_ = AdUnitID::LoadStored(kAdUnitIDsObject);
    adUnitIDs = storedAdUnitIDs_.get();
  }
}

void AdsManager::OnSdkInitialized() {
  AdsSdk::SetHasUserConsent(true);
  delayedLoadCoroutine = "DelayedAdLoad";
  StartRoutine(delayedLoadCoroutine, DelayedAdLoad());
}

namespace {
// Sets up the format that a two-bit code of the loading order names; a code of 3 names no
// format, and that step is skipped.
void SetUpFormat(AdsManager& manager, unsigned code) {
  switch (code) {
    case 0: manager.InitializeBannerAds(); break;
    case 1: manager.InitializeInterstitialAds(); break;
    case 2: manager.InitializeRewardedAds(); break;
    default: break;
  }
}
}  // namespace

// Decodes the order two bits at a time, lowest first. The default Banner_Inter_Reward is 36,
// binary 10 01 00: 36 & 3 is 0 (banner), (36 >> 2) & 3 is 1 (interstitial) and (36 >> 4) & 3 is 2
// (rewarded). With the default delay of 3 seconds they start after about 0, 3 and 6 seconds. A
// format whose set-up stops early still takes up its wait.
Routine AdsManager::DelayedAdLoad() {
  const auto order = static_cast<unsigned>(adLoadingOrder);
  SetUpFormat(*this, order & 3u);
  co_await Wait(delayPerAdType);
  SetUpFormat(*this, (order >> 2) & 3u);
  co_await Wait(delayPerAdType);
  SetUpFormat(*this, (order >> 4) & 3u);
  delayedLoadCoroutine = {};
}

const std::string& AdsManager::InterstitialId() const { return adUnitIDs ? adUnitIDs->interstitialAdUnitId() : Empty(); }
const std::string& AdsManager::RewardedId() const { return adUnitIDs ? adUnitIDs->rewardedAdUnitId() : Empty(); }
const std::string& AdsManager::BannerId() const { return adUnitIDs ? adUnitIDs->bannerAdUnitId() : Empty(); }

// Both checks come before the subscriptions, so a set-up that stops at one of them leaves
// interstitialHandlers_ as it was and can be run again later. The flag guards only the
// subscriptions; the load at the end runs on each call that gets that far.
void AdsManager::InitializeInterstitialAds() {
  if (!AdsSdk::IsInitialized()) {
    Log::Warning("The ad SDK must be initialized before the Interstitial Ad is set up");
    return;
  }
  if (InterstitialId().empty()) {
    Log::Warning("Trying to initialize <color=blue>Interstitial</color> Ad with EMPTY Ad Unit ID!");
    return;
  }
  if (!interstitialHandlers_) {
    interstitialHandlers_ = true;
    AdsSdk::OnAdLoaded(AdFormat::Interstitial, *this,
                       [this](const std::string& id, const AdInfo& info) { OnInterstitialLoadedEvent(id, info); });
    AdsSdk::OnAdLoadFailed(AdFormat::Interstitial, *this,
                           [this](const std::string& id, const AdError& e) { OnInterstitialFailedEvent(id, e); });
    AdsSdk::OnAdDisplayFailed(AdFormat::Interstitial, *this, [this](const std::string& id, const AdError& e, const AdInfo& info) {
      InterstitialFailedToDisplayEvent(id, e, info);
    });
    AdsSdk::OnAdHidden(AdFormat::Interstitial, *this,
                       [this](const std::string& id, const AdInfo& info) { OnInterstitialDismissedEvent(id, info); });
  }
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  if (!AdsSdk::IsInitialized()) {
    Log::Warning("The ad SDK must be initialized before the Rewarded Ad is set up");
    return;
  }
  if (RewardedId().empty()) {
    Log::Warning("Trying to initialize <color=blue>Rewarded</color> Ad with EMPTY Ad Unit ID!");
    return;
  }
  if (!rewardedHandlers_) {
    rewardedHandlers_ = true;
    AdsSdk::OnAdLoaded(AdFormat::Rewarded, *this,
                       [this](const std::string& id, const AdInfo& info) { OnRewardedAdLoadedEvent(id, info); });
    AdsSdk::OnAdLoadFailed(AdFormat::Rewarded, *this,
                           [this](const std::string& id, const AdError& e) { OnRewardedAdFailedEvent(id, e); });
    AdsSdk::OnAdDisplayFailed(AdFormat::Rewarded, *this, [this](const std::string& id, const AdError& e, const AdInfo& info) {
      OnRewardedAdFailedToDisplayEvent(id, e, info);
    });
    AdsSdk::OnAdDisplayed(AdFormat::Rewarded, *this,
                          [this](const std::string& id, const AdInfo& info) { OnRewardedAdDisplayedEvent(id, info); });
    AdsSdk::OnAdClicked(AdFormat::Rewarded, *this,
                        [this](const std::string& id, const AdInfo& info) { OnRewardedAdClickedEvent(id, info); });
    AdsSdk::OnAdHidden(AdFormat::Rewarded, *this,
                       [this](const std::string& id, const AdInfo& info) { OnRewardedAdDismissedEvent(id, info); });
    AdsSdk::OnAdReceivedReward(*this, [this](const std::string& id, const AdReward& r, const AdInfo& info) {
      OnRewardedAdReceivedRewardEvent(id, r, info);
    });
  }
  LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
  if (!AdsSdk::IsInitialized()) {
    Log::Warning("The ad SDK must be initialized before the Banner Ad is set up");
    return;
  }
  if (BannerId().empty()) {
    Log::Warning("Trying to initialize <color=blue>Banner</color> Ad with EMPTY Ad Unit ID!");
    return;
  }
  AdsSdk::CreateBanner(BannerId(), BannerPosition::BottomCenter);
  // Set before ShowBanner is called, which would otherwise take the banner for missing and only
  // note the wish in showBannerOnLoad.
  isBannerCreated = true;
  if (showBannerOnLoad) ShowBanner();
}

// ---------------------------------------------------------------- loading

void AdsManager::LoadInterstitial() {
  if (AdsSdk::IsInitialized()) {
    AdsSdk::LoadInterstitial(InterstitialId());
    return;
  }
  // Too early to load: the request becomes a callback that sets the format up, event handlers
  // included, once the SDK has started.
  AdsSdk::OnSdkInitialized(*this, [this] {
    InitializeInterstitialAds();
    LoadInterstitial();
  });
}

void AdsManager::LoadRewardedAd() {
  if (AdsSdk::IsInitialized()) {
    AdsSdk::LoadRewardedAd(RewardedId());
    return;
  }
  AdsSdk::OnSdkInitialized(*this, [this] {
    InitializeRewardedAds();
    LoadRewardedAd();
  });
}

void AdsManager::LoadInterstitialAtFirst() { LoadInterstitial(); }
void AdsManager::LoadRewardedAdAtFirst() { LoadRewardedAd(); }
void AdsManager::LoadBannerAtFirst() { InitializeBannerAds(); }

bool AdsManager::IsInterstitialReady() const {
  return AdsSdk::IsInitialized() && AdsSdk::IsInterstitialReady(InterstitialId());
}

bool AdsManager::IsRewardedReady() const { return AdsSdk::IsInitialized() && AdsSdk::IsRewardedAdReady(RewardedId()); }

// ---------------------------------------------------------------- showing

void AdsManager::ShowInterstitial(const std::string& placement) {
  if (!AdsSdk::IsInitialized()) {
    Log::Warning("The ad SDK must be initialized before an Interstitial Ad is shown");
    return;
  }
  if (!IsInterstitialReady()) {
    LoadInterstitial();
    return;
  }
  if (pannelLoading) pannelLoading->SetActive(true);
  Time::SetTimeScale(0);
  if (EventsManager* events = EventsManager::instance.get()) events->interstitialPlacement = placement;
  AdsSdk::ShowInterstitial(InterstitialId());
}

// The callback is kept only when a video is about to be shown. If the SDK has not started or no
// video is ready it is discarded, and the caller has to ask again. A new show replaces a callback
// that is still waiting.
void AdsManager::ShowRewardedVideo(Callback onRewardedCall, const std::string& placement) {
  if (!AdsSdk::IsInitialized()) {
    Log::Warning("The ad SDK must be initialized before a Rewarded Ad is shown");
    return;
  }
  if (!IsRewardedReady()) {
    LoadRewardedAd();
    return;
  }
  if (EventsManager* events = EventsManager::instance.get()) events->rewardedPlacement = placement;
  onRewarded = std::move(onRewardedCall);
  AdsSdk::ShowRewardedAd(RewardedId());
}

// Before the banner exists the request is remembered in showBannerOnLoad, and InitializeBannerAds
// carries it out after creating the banner.
void AdsManager::ShowBanner() {
  if (isBannerCreated) AdsSdk::ShowBanner(BannerId());
  else showBannerOnLoad = true;
}

void AdsManager::HideBannder() { AdsSdk::HideBanner(BannerId()); }

// ---------------------------------------------------------------- ad events

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) { retryAttempt_IS = 0; }

void AdsManager::OnInterstitialFailedEvent(const std::string&, const AdError&) {
  ++retryAttempt_IS;
  // The retry waits in game time, so the time scale must run again first.
  Time::SetTimeScale(1);
  // The wait doubles with each failure in a row: the first gives 2^1 = 2 seconds, the fifth 2^5 =
  // 32. A successful load sets the count back to 0. The name must match one registered in
  // Operations.
  Invoke("LoadInterstitial", std::pow(2.0f, static_cast<float>(retryAttempt_IS)));
}

// Undoes what ShowInterstitial set up, or the game would stay frozen behind the loading panel,
// then loads a replacement.
void AdsManager::InterstitialFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) {
  if (pannelLoading) pannelLoading->SetActive(false);
  Time::SetTimeScale(1);
  LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
  if (pannelLoading) pannelLoading->SetActive(false);
  Time::SetTimeScale(1);
  LoadInterstitial();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) { retryAttempt_RV = 0; }

void AdsManager::OnRewardedAdFailedEvent(const std::string&, const AdError&) {
  ++retryAttempt_RV;
  // ShowRewardedVideo does not stop game time, so unlike the interstitial handler this one has no
  // time scale to restore.
  Invoke("LoadRewardedAd", std::pow(2.0f, static_cast<float>(retryAttempt_RV)));
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) { LoadRewardedAd(); }

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) { LoadRewardedAd(); }

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
  // Taken out first, so a reward callback that shows another video keeps that video's callback.
  Callback reward = std::move(onRewarded);
  onRewarded = nullptr;
  if (reward) reward();
}

}  // namespace gl
