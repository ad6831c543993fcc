#pragma once
// The ad-mediation SDK the publisher kit talks to: start-up with the build's SDK key and the
// player's user id, interstitials, rewarded videos and a banner, and the events they raise.
// Events arrive on the main loop. Every handler is tied to an owner object and is dropped once
// that owner is destroyed, so a destroyed listener is never called.
//
//   AdsSdk::OnAdLoaded(AdFormat::Interstitial, *this, [this](const std::string&, const AdInfo&) {
//     retryAttempt_IS = 0;
//   });
//   AdsSdk::LoadInterstitial(adUnitIDs->interstitialAdUnitId());
#include <functional>
#include <string>
#include <string_view>

#include "platform/callback.h"

namespace gl {

class Object;

enum class AdFormat { Interstitial, Rewarded, Banner };

enum class BannerPosition { TopCenter, BottomCenter };

// What the mediation reports about one ad: which unit, which network filled it, and what it
// earned (revenue in US dollars, for revenue-paid events).
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

using AdInfoHandler = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
using AdErrorHandler = std::function<void(const std::string& adUnitId, const AdError& error)>;
using AdDisplayErrorHandler =
    std::function<void(const std::string& adUnitId, const AdError& error, const AdInfo& info)>;
using AdRewardHandler =
    std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)>;

// What is on screen, for the viewer to draw the ad overlay and its close control.
struct AdScreen {
  bool fullScreen = false;        // an interstitial or rewarded video covers the game
  AdFormat format = AdFormat::Interstitial;
  std::string_view networkName;   // the network whose ad is showing
  double secondsShown = 0;        // real time on screen
  double secondsLeft = -1;        // until the ad ends itself; -1 when it waits for Close()
  bool rewardEarned = false;      // a rewarded video has paid out
  bool bannerVisible = false;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
};

struct AdsSdk {
  // --- start-up ---
  static bool IsInitialized();
  // The key this installation is configured with: $GAUNTLANE_AD_SDK_KEY, else "sdkKey" of
  // $XDG_CONFIG_HOME/gauntlane/AdSdkSettings.json (~/.config without it), else the shipped
  // settings object "AdSdkSettings"; empty when none holds one.
  static std::string ConfiguredSdkKey();
  static void SetSdkKey(std::string_view sdkKey);
  static void SetUserId(std::string_view userId);
  static void SetHasUserConsent(bool consent);
  // Starts initialisation; the initialised handlers run when it completes.
  static void InitializeSdk();
  static void OnSdkInitialized(Object& owner, Callback handler);
  // The mediation platform's short name, as revenue reports name it.
  static std::string_view platformName();

  // --- interstitials ---
  static void LoadInterstitial(std::string_view adUnitId);
  static bool IsInterstitialReady(std::string_view adUnitId);
  static void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                               std::string_view customData = {});

  // --- rewarded videos ---
  static void LoadRewardedAd(std::string_view adUnitId);
  static bool IsRewardedAdReady(std::string_view adUnitId);
  static void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                             std::string_view customData = {});

  // --- banner ---
  static void CreateBanner(std::string_view adUnitId, BannerPosition position);
  static void ShowBanner(std::string_view adUnitId);
  static void HideBanner(std::string_view adUnitId);
  static void DestroyBanner(std::string_view adUnitId);

  // --- events, per format ---
  static void OnAdLoaded(AdFormat format, Object& owner, AdInfoHandler handler);
  static void OnAdLoadFailed(AdFormat format, Object& owner, AdErrorHandler handler);
  static void OnAdDisplayed(AdFormat format, Object& owner, AdInfoHandler handler);
  static void OnAdDisplayFailed(AdFormat format, Object& owner, AdDisplayErrorHandler handler);
  static void OnAdHidden(AdFormat format, Object& owner, AdInfoHandler handler);
  static void OnAdClicked(AdFormat format, Object& owner, AdInfoHandler handler);
  static void OnAdRevenuePaid(AdFormat format, Object& owner, AdInfoHandler handler);
  // Rewarded videos only.
  static void OnAdReceivedReward(Object& owner, AdRewardHandler handler);
  // Drops every handler `owner` has subscribed.
  static void Unsubscribe(const Object& owner);

  // --- the ad on screen (the viewer's overlay) ---
  static AdScreen screen();
  // The close control of a full-screen ad.
  static void Close();
  // A tap on the ad on screen (the full-screen ad, else the banner).
  static void Click();
};

}  // namespace gl
