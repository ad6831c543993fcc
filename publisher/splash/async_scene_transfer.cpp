#include "publisher/splash/async_scene_transfer.h"

#include "platform/random.h"
#include "platform/store.h"
#include "publisher/analytics/events_manager.h"

namespace gl {

namespace {
constexpr int kPastLastStage = 56;
constexpr int kFirstReplayStage = 11;
}  // namespace

void AsyncSceneTransfer::Fields(FieldVisitor& v) { Field(v, "sceneName", sceneName); }

void AsyncSceneTransfer::Operations(OperationVisitor& v) {
  v.Operation("loadSceneAsync", [this] { loadSceneAsync(); });
  v.Operation("Transfer", [this] { Transfer(); });
}

void AsyncSceneTransfer::Start() {
  if (Store::GetFloat("User") != 1.0f) {
    Store::SetFloat("User", 1.0f);
    Store::SetInt("Stage", 1);
    // Dropped by the analytics component while it is not ready yet.
    if (EventsManager* events = EventsManager::instance.get()) events->ClearStage(0);
  } else {
    sceneName = "Stage_" + StageReturner();
  }
  loadSceneAsync();
}

std::string AsyncSceneTransfer::StageReturner() const {
  int n = Store::GetInt("Stage");
  if (n >= kPastLastStage) n = Random::Range(kFirstReplayStage, kPastLastStage);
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
