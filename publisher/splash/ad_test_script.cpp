/*
 * Links each button of the panel to an ad or analytics service and shows on screen how the press
 * went. A handler looks its service up at the moment of the press, calls it only if it is there,
 * and picks a message to match. The messages go through Say, where each replaces the one before.
 */
#include "publisher/splash/ad_test_script.h"

#include <string>

#include "publisher/ads/ads_manager.h"
#include "publisher/ads/time_interstitial_shower.h"
#include "publisher/analytics/events_manager.h"
#include "stage/progress_keys.h"

namespace gl {

namespace {

// The stage as the game's own reports name it: the player's stored progress.
int CurrentStage() { return ProgressKeys::kStage.Get(); }

}  // namespace

void AdTestScript::Operations(OperationVisitor& v) {
  v.Operation("OnClickIS", [this] { OnClickIS(); });
  v.Operation("OnClickRV", [this] { OnClickRV(); });
  v.Operation("OnClickBanner", [this] { OnClickBanner(); });
  // The panel's buttons report the current stage.
  v.Operation("TryStage", [this] { TryStage(CurrentStage()); });
  // The stage is read when the button is pressed, not when the operation is registered, so
  // progress made in between counts.
  v.Operation("ClearStage", [this] { ClearStage(CurrentStage()); });
}

void AdTestScript::Fields(FieldVisitor& v) { Field(v, "status", status); }

// A negative stageNum, the default, leaves the number off; 12 after "for stage " gives "for stage
// 12". Without a status text the message is dropped.
void AdTestScript::Say(std::string_view what, int stageNum) {
  Text* text = status.get();
  if (!text) return;
  text->text.assign(what);
  if (stageNum >= 0) text->text += std::to_string(stageNum);
}

void AdTestScript::OnClickIS() {
  TimeInterstitialShower* gate = TimeInterstitialShower::instance.get();
  AdsManager* ads = AdsManager::instance.get();
  // Read before the request below, because showing an ad could use up the loaded one and change
  // the answer.
  const bool ready = ads && ads->IsInterstitialReady();
  if (gate) gate->CheckTimeAndShowInterstitial("IS");
  Say(!gate ? "Interstitial: no ad services loaded"
            : (ready ? "Interstitial: asked for, one is ready" : "Interstitial: asked for, none loaded yet"));
}

void AdTestScript::OnClickRV() {
  AdsManager* ads = AdsManager::instance.get();
  const bool ready = ads && ads->IsRewardedReady();
  if (ads) ads->ShowRewardedVideo(nullptr, "RV");
  Say(!ads ? "Rewarded: no ad services loaded" : (ready ? "Rewarded: shown" : "Rewarded: none loaded yet"));
}

void AdTestScript::OnClickBanner() {
  AdsManager* ads = AdsManager::instance.get();
  if (ads) ads->ShowBanner();
  Say(ads ? "Banner: asked to show" : "Banner: no ad services loaded");
}

void AdTestScript::TryStage(int stageNum) {
  EventsManager* events = EventsManager::instance.get();
  if (events) events->TryStage(stageNum);
  Say(events ? "Try Stage: sent \"Try\" for stage " : "Try Stage: no analytics loaded, stage ", stageNum);
}

void AdTestScript::ClearStage(int stageNum) {
  EventsManager* events = EventsManager::instance.get();
  if (events) events->ClearStage(stageNum);
  Say(events ? "Clear Stage: sent \"Clear\" for stage " : "Clear Stage: no analytics loaded, stage ", stageNum);
}

}  // namespace gl
