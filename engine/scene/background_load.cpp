/*
 * Drives a SceneBuilder from the main loop and decides when its scene may be let in. The first
 * Advance only reads and parses the file, later ones spend up to kWorkPerFrame on building, and
 * the finished scene is handed over once. activated_ and failed_ are both final: after either,
 * Advance returns null.
 */
#include "engine/scene/background_load.h"

#include <string>

#include "engine/core/world.h"
#include "platform/log.h"

namespace gl {

namespace {
constexpr float kHeldProgress = 0.9f;
}  // namespace

// builder_ reads file_ and takes the name by move, so file_ and the copy in sceneName_ must be
// initialised before it.
BackgroundLoad::BackgroundLoad(World& world, std::string sceneName, int buildIndex, std::filesystem::path file)
    : world_(world),
      file_(std::move(file)),
      sceneName_(sceneName),
      builder_(world, file_.string(), std::move(sceneName), buildIndex),
      allowedAt_(world.frameCount()) {}

float BackgroundLoad::progress() const {
  if (activated_) return 1.0f;
  if (failed_) return lastProgress_;
  return builder_.progress() * kHeldProgress;
}

void BackgroundLoad::SetAllowSceneActivation(bool allow) {
  // Only a change from held to allowed restarts the wait: allowed in frame 10, the scene enters in
  // frame 11 at the earliest.
  if (allow && !allow_) allowedAt_ = world_.frameCount();
  allow_ = allow;
}

void BackgroundLoad::Failed(const std::string& message) {
  lastProgress_ = builder_.progress() * kHeldProgress;
  failed_ = true;
  error_ = message;
  Log::Error(message);
}

void BackgroundLoad::Abandon() {
  if (isDone()) return;
  // Must precede failed_, after which progress() would return the old lastProgress_.
  lastProgress_ = progress();
  failed_ = true;
  builder_.Abandon("the load was abandoned");
}

std::unique_ptr<Scene> BackgroundLoad::Advance(long frame) {
  if (isDone()) return nullptr;
  if (!started_) {
    started_ = true;
    std::string text, error;
    if (!SceneBuilder::ReadFile(file_, text, error)) {
      Failed(error);
      return nullptr;
    }
    if (!builder_.Parse(text)) Failed(builder_.error());
    return nullptr;
  }
  if (!builder_.finished() && !builder_.Step(kWorkPerFrame)) {
    Failed(builder_.error());
    return nullptr;
  }
  // Let in only at the end of a frame after the one that allowed it.
  if (!builder_.finished() || !allow_ || frame <= allowedAt_) return nullptr;
  activated_ = true;
  return builder_.TakeScene();
}

}  // namespace gl
