#pragma once
// Watches a play run, window or headless, for a game that cannot go on: a scene that failed
// to load (the current one stays, so the splash would wait on it for ever), a stage scene
// without a director (nothing in it can start, end or leave it), or a splash that never
// lets a stage in. Each is told as one message naming the scene and its file.
#include <optional>
#include <string>

namespace gl {
class World;
}

namespace gl::app {

class StageWatch {
 public:
  // The splash lets its stage in within a few seconds; past this it has none to let in.
  static constexpr double kLongestSplashSeconds = 60;

  // After each frame: what stops the game, if anything did. The message is in the log by
  // then, as an error.
  std::optional<std::string> Check(World& world);

 private:
  std::optional<std::string> Find(World& world);

  long framesWithoutDirector_ = 0;
  double splashSince_ = -1;
};

// Shows `message` over the scene on screen, above everything else, on a dark panel. It goes
// with the scene.
void ShowError(const std::string& message);

}  // namespace gl::app
