#include "apps/stage_watch.h"

#include "director/main_system.h"
#include "engine/core/world.h"
#include "engine/scene/asset_dir.h"
#include "engine/scene/scene_switcher.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace gl::app {

namespace {
// A stage wakes its director in the frame it is let in; one more frame is the margin.
constexpr long kFramesToWake = 2;
// A line of the error panel holds about this many characters at its font size.
constexpr std::size_t kLineCharacters = 44;
constexpr int kErrorSortOrder = 1000;
constexpr Vec2 kPanelCentre{540, 960};
constexpr Vec2 kPanelSize{1040, 720};

std::string Logged(std::string message) {
  Log::Error(message);
  return message;
}

// The message broken into lines at spaces and slashes, so a long file path fits the panel.
std::string Wrapped(const std::string& message) {
  std::string out;
  std::size_t lineStart = 0, lastBreak = std::string::npos;
  for (std::size_t i = 0; i < message.size(); ++i) {
    out += message[i];
    if (message[i] == ' ' || message[i] == '/') lastBreak = out.size();
    if (out.size() - lineStart < kLineCharacters) continue;
    const std::size_t at = lastBreak != std::string::npos && lastBreak > lineStart ? lastBreak : out.size();
    out.insert(at, "\n");
    lineStart = at + 1;
    lastBreak = std::string::npos;
  }
  return out;
}
}  // namespace

std::optional<std::string> StageWatch::Check(World& world) {
  std::optional<std::string> problem = Find(world);
  // What comes next (the splash again, in the window) is watched afresh.
  if (problem) {
    framesWithoutDirector_ = 0;
    splashSince_ = -1;
  }
  return problem;
}

std::optional<std::string> StageWatch::Find(World& world) {
  if (std::optional<SceneLoadFailure> failed = SceneSwitcher::Of(world).TakeFailure())
    return failed->message;  // logged as it happened
  const Scene& scene = SceneManager::ActiveScene();
  if (scene.buildIndex() != 0) {
    splashSince_ = -1;
  } else if (splashSince_ < 0) {
    splashSince_ = world.time();
  } else if (world.time() - splashSince_ > kLongestSplashSeconds) {
    return Logged("the splash has let no stage in after " + std::to_string(static_cast<int>(kLongestSplashSeconds)) +
                  " s of game time");
  }
  if (scene.buildIndex() <= 0 || MainSystem::inst) {
    framesWithoutDirector_ = 0;
  } else if (++framesWithoutDirector_ >= kFramesToWake) {
    return Logged(SceneFilePath(scene.name()).string() + ": the scene \"" + scene.name() +
                  "\" has no director (MainSystem), so the stage cannot be played");
  }
  return std::nullopt;
}

void ShowError(const std::string& message) {
  GameObject& canvas = GameObject::Create("Load Error");
  canvas.AddComponent<Canvas>().sortOrder = kErrorSortOrder;
  GameObject& panel = GameObject::Create("Load Error Panel");
  panel.transform().SetParent(&canvas.transform(), false);
  panel.transform().SetPosition({kPanelCentre.x, kPanelCentre.y, 0});
  Image& backdrop = panel.AddComponent<Image>();
  backdrop.color = Color{0.08f, 0.08f, 0.1f, 0.92f};
  backdrop.size = kPanelSize;
  GameObject& label = GameObject::Create("Load Error Text");
  label.transform().SetParent(&panel.transform(), false);
  label.transform().SetPosition({kPanelCentre.x, kPanelCentre.y, 0});
  Text& text = label.AddComponent<Text>();
  text.text = "This stage cannot be played:\n\n" + Wrapped(message);
  text.color = Color{1.0f, 0.82f, 0.78f, 1};
  text.fontSize = 40;
}

}  // namespace gl::app
