#pragma once
// A scene loading in the background on the main loop: the file is read and parsed at the
// end of the frame that asked for it, then a slice of objects is built at the end of each
// later frame. Progress runs to 0.9 while building; with activation held it stays there,
// and once activation is allowed the scene is let in at the end of a later frame.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/scene_builder.h"
#include "platform/scene.h"

namespace gl {

class World;

class BackgroundLoad final : public SceneLoad {
 public:
  // Work units (objects, components) built per frame.
  static constexpr std::size_t kWorkPerFrame = 400;

  BackgroundLoad(World& world, std::string sceneName, int buildIndex, std::filesystem::path file);

  float progress() const override;
  bool isDone() const override { return activated_ || failed_; }
  bool allowSceneActivation() const override { return allow_; }
  void SetAllowSceneActivation(bool allow) override;
  // The load ended in an error (logged); the current scene stays.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return sceneName_; }

  // One frame's share of the work, at the end of frame `frame`. Returns the scene once it
  // is built and may be let in; the caller installs it.
  std::unique_ptr<Scene> Advance(long frame);
  // The world is going away: drop what was built, while the world still stands.
  void Abandon();

 private:
  void Failed(const std::string& message);

  World& world_;
  std::filesystem::path file_;
  std::string sceneName_;
  std::string error_;
  SceneBuilder builder_;
  bool allow_ = true;
  long allowedAt_;
  bool started_ = false;
  bool activated_ = false;
  bool failed_ = false;
  float lastProgress_ = 0;
};

}  // namespace gl
