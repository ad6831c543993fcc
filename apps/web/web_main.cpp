// The game in a browser: the page's canvas, its touch and mouse, progress in the page's
// IndexedDB (mounted at /data by web/pre.js), the assets from gauntlane.data. The browser's
// frame loop calls Step once per display frame.
//
// The page passes its query flags as arguments: ?autoplay=1 ?stage=N ?seed=S become
// --autoplay, --stage N (start on Stage_N, without the splash) and --seed S. One it cannot
// use is told on the page and left out.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/commands.h"
#include "apps/presentation.h"
#include "apps/stage_record.h"
#include "apps/web/web_sound.h"
#include "autopilot/autopilot.h"
#include "engine/resources/asset_root.h"
#include "engine/scene/asset_dir.h"
#include "engine/scene/scene_switcher.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "stage/stage_catalog.h"
#include "viewer/pointer_delivery.h"
#include "viewer/viewer.h"

namespace gl::app {

namespace {

constexpr const char* kDataDir = "/data";
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrameCap = 60;
// A longer gap between frames (a hidden tab, a stall) counts as this much game time.
constexpr double kLongestFrame = 0.1;
// The browser's frames come at the display's rate; a frame that comes this much sooner than
// the frame cap allows is skipped (a 120 Hz phone plays at 60).
constexpr double kEarlyMs = 4.0;
// The frame work of the last ten seconds, for the page's median.
constexpr std::size_t kWorkSamples = 600;

struct WebOptions {
  bool autoplay = false;
  std::optional<int> stage;
  uint64_t seed = 1;
};

struct Game {
  std::unique_ptr<World> world;
  std::unique_ptr<Viewer> viewer;
  app::Presentation presentation;
  std::unique_ptr<Autopilot> pilot;
  StageRecord current;
  bool reported = false;
  double lastMs = 0;
  bool first = true;
  std::array<double, kWorkSamples> workMs{};
  std::size_t workCount = 0;
};

Game* game = nullptr;

// Shows `text` on the page, over the game (index.html's notice); it also goes to the console.
void Notice(const std::string& text) {
  std::fprintf(stderr, "gauntlane: %s\n", text.c_str());
  EM_ASM({ if (Module.onGameNotice) Module.onGameNotice(UTF8ToString($0)); }, text.c_str());
}

// A query the page cannot use is told on the page, and the game starts as if it were not
// there (a bad stage: from the splash; a bad seed: the usual one).
void Parse(const std::vector<std::string>& args, WebOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--stage" && hasValue) {
      const std::string& v = args[++i];
      char* end = nullptr;
      errno = 0;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || *end || errno == ERANGE || n < 1 ||
          n > StageCatalog::kStages)
        Notice("?stage= wants a stage from 1 to " + std::to_string(StageCatalog::kStages) + ", not \"" + v +
               "\"; the game starts from the splash");
      else
        o.stage = static_cast<int>(n);
    } else if (a == "--seed" && hasValue) {
      const std::string& v = args[++i];
      char* end = nullptr;
      errno = 0;
      const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || *end || errno == ERANGE)
        Notice("?seed= wants a whole number, not \"" + v + "\"; the game plays seed 1");
      else
        o.seed = s;
    } else {
      Notice("the page does not know \"" + a + "\"");
    }
  }
}

// A start that cannot go on: the reason on the page in place of its loading text.
int Fail(const std::string& text) {
  std::fprintf(stderr, "gauntlane: %s\n", text.c_str());
  EM_ASM({ if (Module.onGameFailed) Module.onGameFailed(UTF8ToString($0)); }, text.c_str());
  return 1;
}

// Tells the page (index.html) a line of the game's progress; it also goes to the console.
void Tell(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  EM_ASM({ if (Module.onGameLine) Module.onGameLine(UTF8ToString($0)); }, line.c_str());
}

// The stage being played: a line when one starts, and its result line once it is left.
void FollowStage(Game& g) {
  if (MainSystem::inst != g.current.director) {
    if (g.current.director && g.current.ended() && !g.reported) Tell(g.current.Report(false));
    g.current = StageRecord{};
    g.reported = false;
    g.current.director = MainSystem::inst;
    if (g.current.director) {
      g.current.stage = g.current.director->stageLevel;
      g.current.startTime = g.world->time();
      g.current.startFrame = g.world->frameCount();
      Tell("playing Stage_" + std::to_string(g.current.stage));
    }
  }
  g.current.Observe(*g.world);
}

void Step() {
  Game& g = *game;
  const double startMs = emscripten_get_now();
  const int target = Application::targetFrameRate();
  const int cap = (target > 0 && target < kFrameCap) ? target : kFrameCap;
  if (!g.first && startMs - g.lastMs < 1000.0 / cap - kEarlyMs) return;
  g.viewer->PumpEvents();
  const double dt = g.first ? kFrameSeconds : std::min((startMs - g.lastMs) / 1000.0, kLongestFrame);
  g.lastMs = startMs;
  if (g.pilot) g.pilot->Step();
  g.world->Frame(dt);
  FollowStage(g);
  g.presentation.Observe();
  g.viewer->SetFeel(g.presentation.feel());
  g.viewer->Render();
  g.viewer->Present();
  const double workMs = emscripten_get_now() - startMs;
  g.workMs[g.workCount++ % kWorkSamples] = workMs;
  g.viewer->RecordFrameTime(dt, workMs / 1000.0);
  if (g.first) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  g.first = false;
  if (g.world->quitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

}  // namespace gl::app

// For the page and its tests: the median work of the recent frames in milliseconds, and the
// hero root's sideways position, which steering moves (NaN when no hero is in the scene).
extern "C" EMSCRIPTEN_KEEPALIVE double gauntlane_frame_work_ms() {
  using gl::app::game;
  if (!game || game->workCount == 0) return 0;
  const std::size_t n = std::min(game->workCount, gl::app::kWorkSamples);
  std::array<double, gl::app::kWorkSamples> sorted = game->workMs;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(n / 2), sorted.begin() + static_cast<long>(n));
  return sorted[n / 2];
}

// The mean of the same frames: the page's clock has a grain of 0.1 ms, which the mean averages out.
extern "C" EMSCRIPTEN_KEEPALIVE double gauntlane_frame_work_mean_ms() {
  using gl::app::game;
  if (!game || game->workCount == 0) return 0;
  const std::size_t n = std::min(game->workCount, gl::app::kWorkSamples);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += game->workMs[i];
  return sum / static_cast<double>(n);
}

// The frames drawn so far.
extern "C" EMSCRIPTEN_KEEPALIVE double gauntlane_frame_count() { return gl::app::game ? static_cast<double>(gl::app::game->workCount) : 0; }

extern "C" EMSCRIPTEN_KEEPALIVE double gauntlane_hero_x() {
  const gl::SliderSystem* steering = gl::SliderSystem::inst;
  const gl::GameObject* hero = steering ? steering->player.get() : nullptr;
  return hero ? static_cast<double>(hero->transform().position().x) : std::nan("");
}

int main(int argc, char** argv) {
  using namespace gl;
  using namespace gl::app;
  WebOptions o;
  Parse(std::vector<std::string>(argv + 1, argv + argc), o);

  static Game g;
  game = &g;
  MakePageSounds();
  g.world = CreatePlayWorld(kDataDir, o.seed);
  InstallPageSound(*g.world);
  const std::string first = o.stage ? StageCatalog::SceneName(*o.stage) : SceneManager::BuildList().front();
  if (!SceneSwitcher::Of(*g.world).LoadFile(first))
    return Fail("the scene \"" + first + "\" could not be loaded from " + SceneFilePath(first).string());
  Tell("opened " + first);
  ViewerOptions options;
  options.fontFiles = {AssetRoot() / "fonts" / "DejaVuSans.ttf"};
  options.imageFolder = AssetRoot() / "images";
  options.onPointer = DeliverToInputQueue;
  std::string error;
  g.viewer = Viewer::Open(std::move(options), error);
  if (!g.viewer) return Fail(error);
  if (o.autoplay) g.pilot = std::make_unique<Autopilot>(o.seed);
  // The browser calls Step at its display rate; main returns and the page keeps running.
  emscripten_set_main_loop(Step, 0, 0);
  return 0;
}
