/*
 * Measures real time from one shared timestamp, lastShown, which Start sets and the ad events move
 * forward. The timed check compares the clock with it before passing a request to AdsManager. The
 * static director operations read stored progress and schedule, by name, either that check or a
 * direct request that skips it.
 */
#include "publisher/ads/time_interstitial_shower.h"

#include <cstdio>

#include "platform/game_object.h"
#include "platform/log.h"
#include "stage/progress_keys.h"
#include "platform/time.h"
#include "publisher/ads/ads_manager.h"

namespace gl {

namespace {
constexpr const char* kPlacement = "IS";
constexpr float kPlacementDelay = 0.5f;
constexpr int kFirstStageWithAds = 4;

// Seconds as the log writes a float: up to 7 significant digits, no trailing zeros.
std::string GeneralFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  return text;
}
}  // namespace

void TimeInterstitialShower::Fields(FieldVisitor& v) { Field(v, "interval", interval); }

void TimeInterstitialShower::Awake() {
  if (instance && instance.get() != this) {
    GameObject::Destroy(this);
    return;
  }
  instance = this;
}

void TimeInterstitialShower::Start() {
  // Counting starts here, so with an interval of 30 the first ad can pass only after more than 30
  // seconds.
  lastShown = Time::realtimeSinceStartup();
  AdsSdk::OnAdHidden(AdFormat::Interstitial, *this,
                     [this](const std::string& id, const AdInfo& info) { ResetTime(id, info); });
  AdsSdk::OnAdReceivedReward(*this, [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
    ResetTime(id, reward, info);
  });
}

// Both handlers capture this object, so they must not outlive it.
void TimeInterstitialShower::OnDestroy() { AdsSdk::Unsubscribe(*this); }

void TimeInterstitialShower::CheckTimeAndShowInterstitial(const std::string& placement) {
  const float elapsed = Time::realtimeSinceStartup() - lastShown;
  // Asking does not move lastShown; only the reset handlers and ResetTime do. If no ad follows,
  // the next call passes the gate again.
  if (elapsed <= interval) return;
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitial(placement);
  Log::Info("====Interval  " + GeneralFloat(Time::realtimeSinceStartup() - lastShown));
}

void TimeInterstitialShower::SetInterval(float newInterval) { interval = newInterval; }

void TimeInterstitialShower::ResetTime() { lastShown = Time::realtimeSinceStartup(); }

void TimeInterstitialShower::ResetTime(const std::string&, const AdInfo&) { ResetTime(); }

void TimeInterstitialShower::ResetTime(const std::string&, const AdReward&, const AdInfo&) { ResetTime(); }

// ---------------------------------------------------------------- placement rule

void TimeInterstitialShower::DirectorISCaller(Component& director) {
  const int stage = ProgressKeys::kStage.Get();
  // Below stage 4 a set kRe stays stored: with kRe at 1, stage 3 schedules nothing, and stage 4
  // then takes this branch and clears it.
  if (ProgressKeys::kRe.Get() == 1 && stage >= kFirstStageWithAds) {
    ProgressKeys::kRe.Set(0);
    director.Invoke("CallISIS", kPlacementDelay);
  } else if (stage >= kFirstStageWithAds) {
    director.Invoke("CallIS", kPlacementDelay);
  }
}

void TimeInterstitialShower::DirectorCallIS() {
  if (TimeInterstitialShower* gate = instance.get()) gate->CheckTimeAndShowInterstitial(kPlacement);
}

void TimeInterstitialShower::DirectorCallISIS() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitial(kPlacement);
}

}  // namespace gl
