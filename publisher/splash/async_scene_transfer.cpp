#include "publisher/splash/async_scene_transfer.h"

#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/store.h"
#include "publisher/analytics/events_manager.h"
#include "stage/progress_keys.h"
#include "stage/stage_catalog.h"

namespace gl {

namespace {
constexpr const char* kStageKey = ProgressKeys::kStage.name;

// The stored value as the warning names it: a string quoted, a number as written, or nothing.
std::string Shown(std::string_view key) {
  if (!Store::HasKey(key)) return "nothing";
  const float number = Store::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isnan(number)) return NumberText(number);
  constexpr std::string_view kNoString = "\x01";
  if (const std::string text = Store::GetString(key, kNoString); text != kNoString) return "\"" + text + "\"";
  return std::to_string(Store::GetInt(key));
}
}  // namespace

void AsyncSceneTransfer::Fields(FieldVisitor& v) { Field(v, "sceneName", sceneName); }

void AsyncSceneTransfer::Operations(OperationVisitor& v) {
  v.Operation("loadSceneAsync", [this] { loadSceneAsync(); });
  v.Operation("Transfer", [this] { Transfer(); });
}

void AsyncSceneTransfer::Start() {
  if (ProgressKeys::kUser.Get() != 1.0f) {
    ProgressKeys::kUser.Set(1.0f);
    ProgressKeys::kStage.Set(1);
    // Dropped by the analytics component while it is not ready yet.
    if (EventsManager* events = EventsManager::instance.get()) events->ClearStage(0);
  } else {
    sceneName = "Stage_" + StageReturner();
  }
  loadSceneAsync();
}

std::string AsyncSceneTransfer::StageReturner() const {
  constexpr int kNoStage = std::numeric_limits<int>::min();
  int n = ProgressKeys::kStage.Get(kNoStage);
  // No scene answers to anything below stage 1, and the splash would wait on it for ever:
  // a stored value that is no stage number (a hand edit, another type, none) is stage 1,
  // and stored as such, so the next clear moves on from it.
  if (n < 1) {
    Log::Warning(std::string("store: \"") + kStageKey + "\" = " + Shown(kStageKey) +
                 " is not a stage number; playing stage 1");
    n = 1;
    ProgressKeys::kStage.Set(n);
  }
  if (n >= StageCatalog::kPastLastStage) n = Random::Range(StageCatalog::kFirstReplayStage, StageCatalog::kPastLastStage);
  return std::to_string(n);
}

void AsyncSceneTransfer::loadSceneAsync() {
  asyncOp = SceneManager::LoadSceneAsync(sceneName);
  if (asyncOp) asyncOp->SetAllowSceneActivation(false);
}

void AsyncSceneTransfer::Transfer() {
  if (asyncOp) asyncOp->SetAllowSceneActivation(true);
}

}  // namespace gl
