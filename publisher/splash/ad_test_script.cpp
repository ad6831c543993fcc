#include "publisher/splash/ad_test_script.h"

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
  v.Operation("ClearStage", [this] { ClearStage(CurrentStage()); });
}

void AdTestScript::OnClickIS() {
  if (TimeInterstitialShower* gate = TimeInterstitialShower::instance.get()) gate->CheckTimeAndShowInterstitial("IS");
}

void AdTestScript::OnClickRV() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedVideo(nullptr, "RV");
}

void AdTestScript::OnClickBanner() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
}

void AdTestScript::TryStage(int stageNum) {
  if (EventsManager* events = EventsManager::instance.get()) events->TryStage(stageNum);
}

void AdTestScript::ClearStage(int stageNum) {
  if (EventsManager* events = EventsManager::instance.get()) events->ClearStage(stageNum);
}

}  // namespace gl
