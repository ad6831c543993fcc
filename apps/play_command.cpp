// gauntlane play: the game in a window (where a display exists) or headless.
//
//   gauntlane play [--headless] [--data-dir DIR] [--seconds S] [--seed N]
//                  [--screenshot FILE --at SECONDS] [--autoplay] [--stage N] [--stages K]
//                  [--window WxH] [--frame-log FILE]
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/asset_option.h"
#include "apps/commands.h"
#include "apps/option_values.h"
#include "apps/skill_option.h"
#include "apps/stage_watch.h"
#include "apps/stop_signals.h"
#include "bench/stage_run.h"
#include "autopilot/autopilot.h"
#include "engine/engine.h"
#include "engine/resources/asset_root.h"
#include "engine/scene/asset_dir.h"
#include "engine/scene/scene_switcher.h"
#include "hero/player_controller.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/text_mesh.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "stage/stage_catalog.h"

#if GAUNTLANE_HAS_VIEWER
#include "engine/audio/audio_mixer.h"
#include "apps/presentation.h"
#include "viewer/audio_device.h"
#include "viewer/pointer_delivery.h"
#include "viewer/viewer.h"
#endif

namespace gl::app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrameCap = 60;
// A longer real frame (a dragged window, a debugger stop) is counted as this much, so the
// game does not leap ahead.
constexpr double kLongestFrame = 0.1;
// How long a stage's error shows before the splash comes back.
constexpr double kErrorSeconds = 5;
// The component type of the developer's test panel, as scene files name it.
constexpr const char* kTestPanelType = "AdTestScript";

// The window's options; play --headless reads its own (apps/play_flow.cpp).
struct PlayOptions {
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::optional<std::string> screenshot;
  double at = 0;
  bool autoplay = false;
  std::optional<int> stage;
  std::optional<int> stages;
  // A press and release at a canvas point at a game time (screenshots of opened panels).
  std::optional<Vec2> tapAt;
  double tapTime = 0;
  bool developerPanel = false;
  int width = 450, height = 800;
  std::optional<std::string> frameLog;
  std::optional<double> renderScale;
  std::optional<std::string> screenText;
  AutopilotSkill skill;
};

void PrintPlayHelp() {
  std::puts(
      "usage: gauntlane play [options]\n"
      "\n"
      "  --headless               no window: run as fast as the machine allows\n"
      "  --seconds S              stop after S seconds of game time\n"
      "  --seed N                 the seed of the game's random numbers (default 1)\n"
      "  --data-dir DIR           where the player's progress is kept\n"
      "  --assets DIR             the assets folder (default: see gauntlane assets)\n"
      "  --screenshot FILE        write the frame at --at SECONDS of game time as a PNG and exit\n"
      "  --at SECONDS             the game time of the screenshot (default 0)\n"
      "  --screen-text FILE       with --screenshot: the texts on that frame, a line each, with\n"
      "                           their screen points (pixels from the bottom left) and opacity\n"
      "  --autoplay               let the autopilot play\n"
      "  --skill weak|fair|strong (with --autoplay) a less or more attentive autopilot: how often\n"
      "                           it looks away, how far ahead it reads the track\n"
      "  --window WxH             the window's size in pixels (default 450x800)\n"
      "  --frame-log FILE         one line per frame: its work, then update, draw and present,\n"
      "                           in milliseconds, the game's phase (mid_run,\n"
      "                           gate_slow_motion, fever, boss_flight or other), and the\n"
      "                           render scale the frame's scene was drawn at\n"
      "  --render-scale S         draw the 3D scene at S (0.6 to 1) of the window's resolution\n"
      "                           (default: from 1 down to 0.6 as the frame's work needs)\n"
      "  --stage N                start on Stage_N, without the splash\n"
      "  --stages K               stop once K stages have ended\n"
      "  --json                   (headless) one JSON object per ended stage on standard output\n"
      "  --audio-out FILE.wav     (headless) render the run's sound to a WAV file\n"
      "  --tap X,Y@T              press and release at canvas point X,Y (of 1080 x 1920) at T seconds\n"
      "  --developer-panel        open the developer's test panel at the start, as F1 does (with\n"
      "                           --stage N: the splash first, for its services, then Stage_N)\n"
      "\n"
      "In the window: the mouse is a finger (press to touch, drag to swipe), F1 shows the\n"
      "developer's test panel, F2 the frame times.");
}

bool ParseNumber(const std::string& option, const std::string& text, double& out) {
  const std::optional<double> value = ParseDecimal(text);
  if (!value || *value < 0) {
    std::fprintf(stderr, "gauntlane: %s wants a number of seconds, not \"%s\"\n", option.c_str(), text.c_str());
    return false;
  }
  out = *value;
  return true;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
  const std::optional<uint64_t> value = ParseUnsigned(text);
  if (!value) {
    std::fprintf(stderr, "gauntlane: --seed wants a whole number, not \"%s\"\n", text.c_str());
    return false;
  }
  out = *value;
  return true;
}

// Reads the options; false (with a message) on a bad or unknown one.
bool ParseOptions(Args& args, PlayOptions& o) {
  o.autoplay = TakeFlag(args, "--autoplay");
  if (auto s = TakeOption(args, "--seconds")) {
    double v = 0;
    if (!ParseNumber("--seconds", *s, v)) return false;
    o.seconds = v;
  }
  if (auto s = TakeOption(args, "--seed"); s && !ParseSeed(*s, o.seed)) return false;
  if (!TakeStageOptions(args, o.stage, o.stages)) return false;
  o.developerPanel = TakeFlag(args, "--developer-panel");
  if (auto s = TakeOption(args, "--tap")) {
    // X,Y@SECONDS, each a plain decimal.
    const std::string_view text = *s;
    const std::size_t comma = text.find(','), at = text.find('@');
    double x = 0, y = 0, t = -1;
    auto read = [](std::string_view part, double& out) {
      const std::optional<double> v = ParseDecimal(part);
      out = v.value_or(0);
      return v.has_value();
    };
    if (comma > at || at == std::string_view::npos || !read(text.substr(0, comma), x) ||
        !read(text.substr(comma + 1, at - comma - 1), y) || !read(text.substr(at + 1), t) || t < 0) {
      std::fprintf(stderr, "gauntlane: --tap wants X,Y@SECONDS (a canvas point and a game time), not \"%s\"\n", s->c_str());
      return false;
    }
    o.tapAt = Vec2{static_cast<float>(x), static_cast<float>(y)};
    o.tapTime = t;
  }
  o.screenshot = TakeOption(args, "--screenshot");
  o.screenText = TakeOption(args, "--screen-text");
  if (o.screenText && !o.screenshot) {
    std::fprintf(stderr, "gauntlane: --screen-text goes with --screenshot FILE\n");
    return false;
  }
  if (auto s = TakeOption(args, "--at")) {
    if (!o.screenshot) {
      std::fprintf(stderr, "gauntlane: --at goes with --screenshot FILE\n");
      return false;
    }
    if (!ParseNumber("--at", *s, o.at)) return false;
  }
  if (auto s = TakeOption(args, "--window")) {
    const std::string_view text = *s;
    const std::size_t x = text.find('x');
    const std::optional<long long> w = ParseWhole(text.substr(0, x));
    const std::optional<long long> h = x != std::string_view::npos ? ParseWhole(text.substr(x + 1)) : std::nullopt;
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
      std::fprintf(stderr, "gauntlane: --window wants WIDTHxHEIGHT in pixels (64 to 8192), not \"%s\"\n", s->c_str());
      return false;
    }
    o.width = static_cast<int>(*w);
    o.height = static_cast<int>(*h);
  }
  o.frameLog = TakeOption(args, "--frame-log");
  if (!TakeSkillOption(args, o.autoplay, o.skill)) return false;
  if (auto s = TakeOption(args, "--render-scale")) {
    const std::optional<double> v = ParseDecimal(*s);
    if (!v || *v < 0.6 || *v > 1) {
      std::fprintf(stderr, "gauntlane: --render-scale wants a number from 0.6 to 1, not \"%s\"\n", s->c_str());
      return false;
    }
    o.renderScale = *v;
  }
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: play does not know \"%s\" (see gauntlane play --help)\n", args[0].c_str());
    return false;
  }
  return true;
}

#if GAUNTLANE_HAS_VIEWER

// The first scene of the build list, or the stage asked for; false with a message naming
// the missing file.
// The test panel comes with the splash's services: with --developer-panel, --stage N starts
// on the splash as a launch does, then goes on to Stage_N with the services kept.
bool SplashFirst(const PlayOptions& o) { return o.stage && o.developerPanel; }

bool LoadFirstScene(World& world, const PlayOptions& o) {
  const std::string first =
      o.stage && !SplashFirst(o) ? StageCatalog::SceneName(*o.stage) : SceneManager::BuildList().front();
  const std::filesystem::path file = SceneFilePath(first);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr,
                 "gauntlane: the first scene \"%s\" has no scene file: %s is missing\n"
                 "           (scenes are read from <assets>/scenes/; name another assets folder with --assets DIR)\n",
                 first.c_str(), file.string().c_str());
    return false;
  }
  if (!SceneSwitcher::Of(world).LoadFile(first)) {
    std::fprintf(stderr, "gauntlane: the scene file %s could not be loaded (see the error above)\n",
                 file.string().c_str());
    return false;
  }
  return true;
}

// The autopilot plays through the pointer queue like a person, a step before each frame.
std::unique_ptr<Autopilot> StartAutopilot(const PlayOptions& o) { return std::make_unique<Autopilot>(o.seed, o.skill); }

// Shows or hides the object that carries the developer's test panel.
void ToggleTestPanel() {
  GameObject* panel = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    for (const auto& c : o.components())
      if (c->typeName() == kTestPanelType) {
        panel = &o;
        return true;
      }
    return false;
  });
  if (panel) {
    panel->SetActive(!panel->activeSelf());
  } else {
    // It comes with the splash's services, which --stage N starts without.
    std::fprintf(stderr, "gauntlane: no test panel here: it comes with the splash's services (--stage N with --developer-panel brings them)\n");
  }
}

// What the frame says, for tests that read a screen's words rather than its pixels: the
// hero's point, every world label in front of the camera and every UI text whose canvases
// are on, each with its screen point and how opaque it is drawn.
bool WriteScreenText(const std::string& file, std::string& error) {
  OutputFile out;
  if (!out.Open(file, error)) return false;
  auto flat = [](std::string text) {
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
  };
  // One line: the fixed part formatted, then the text itself (any length).
  auto line = [&out](const char* format, float x, float y, float alpha, const std::string& text) {
    char head[96];
    const int n = std::snprintf(head, sizeof head, format, x, y, alpha);
    out.Write(head, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof head) - 1)));
    out.Write(text);
    out.Write("\n");
  };
  out.Write("scene " + SceneManager::ActiveScene().name() + "\n");
  const Camera* camera = Camera::main();
  if (camera && PlayerController::inst) {
    const Vec3 p = camera->WorldToScreenPoint(PlayerController::inst->transform().position());
    char hero[64];
    const int n = std::snprintf(hero, sizeof hero, "hero %.1f %.1f\n", p.x, p.y);
    out.Write(hero, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof hero) - 1)));
  }
  ForEachLoadedObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (const TextMesh* label = o.GetComponent<TextMesh>(); label && camera && !label->text.empty()) {
      const Vec3 p = camera->WorldToScreenPoint(o.transform().position());
      if (p.z > 0) line("label %.1f %.1f %.2f ", p.x, p.y, label->color.a, flat(label->text));
    }
    if (const Text* text = o.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
      float alpha = text->color.a;
      bool on = true;
      for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& up = t->gameObject();
        if (const Canvas* c = up.GetComponent<Canvas>(); c && !c->enabled()) on = false;
        if (const CanvasGroup* g = up.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
      }
      const Vec3 at = o.transform().position();
      const Vec2 p = Canvas::CanvasToScreenPoint({at.x, at.y + Canvas::EdgeShift(o.transform())});
      if (on) line("text %.1f %.1f %.2f ", p.x, p.y, alpha, flat(text->text));
    }
    return false;
  });
  return out.Close(error);
}

std::vector<std::filesystem::path> FontFiles() {
  return {AssetRoot() / "fonts" / "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

int RunWindow(World& world, const PlayOptions& o, Autopilot* pilot) {
  ViewerOptions options;
  options.fontFiles = FontFiles();
  options.imageFolder = AssetRoot() / "images";
  options.onPointer = DeliverToInputQueue;
  options.onDeveloperPanelKey = ToggleTestPanel;
  options.window.width = o.width;
  options.window.height = o.height;
  std::string error;
  std::unique_ptr<Viewer> viewer = Viewer::Open(std::move(options), error);
  if (!viewer) {
    std::fprintf(stderr, "gauntlane: %s\n           run `gauntlane play --headless` to play without a window\n",
                 error.c_str());
    return 1;
  }
  // A screenshot is of the full resolution, the same every run.
  if (o.screenshot) viewer->FixRenderScale(1);
  if (o.renderScale) viewer->FixRenderScale(static_cast<float>(*o.renderScale));
  // Sound is a pleasure, not a need: without a device the game plays on silently.
  if (auto device = AudioDevice::Open(error)) {
    AudioMixer::Of(world).SetOutput(std::move(device));
  } else {
    Log::Info("no audio device (" + error + "); playing without sound");
  }
  // The device closes before the window does.
  struct CloseSound {
    World& world;
    ~CloseSound() { AudioMixer::Of(world).SetOutput(nullptr); }
  } closeSound{world};

  // Each line goes out whole as it is made: a run ended by a signal, or killed, leaves no
  // line cut in the middle.
  OutputFile frameLog;
  if (o.frameLog && !frameLog.Open(*o.frameLog, error)) {
    std::fprintf(stderr, "gauntlane: the frame log: %s\n", error.c_str());
    return 1;
  }
  const auto frameLogWritten = [&]() {
    if (!frameLog.isOpen() || frameLog.Close(error)) return true;
    std::fprintf(stderr, "gauntlane: the frame log: %s\n", error.c_str());
    return false;
  };
  CatchStopSignals();
  using Clock = std::chrono::steady_clock;
  auto milliseconds = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  auto last = Clock::now();
  bool first = true;
  EndedStages ended;
  int tapFrames = 0;  // frames since the tap's press; the release follows a frame later
  StageWatch watch;
  Presentation presentation;
  bool jumped = false;  // --developer-panel with --stage: gone on from the splash to Stage_N
  // While a stage's error shows: when the splash comes back (negative: no error shows).
  double backToSplashAt = -1;
  while (!viewer->closeRequested() && !world.quitRequested() && !StopSignal()) {
    const auto frameStart = Clock::now();
    viewer->PumpEvents();
    // A screenshot is taken of a fixed game time, so it runs on exact 1/60 s frames
    // without waiting for the clock; playing runs on the real frame time.
    double dt = kFrameSeconds;
    if (!o.screenshot && !first) dt = std::min(std::chrono::duration<double>(frameStart - last).count(), kLongestFrame);
    last = frameStart;
    first = false;
    if (pilot) pilot->Step();
    if (o.tapAt && (tapFrames > 0 || world.time() + 1e-9 >= o.tapTime)) {
      if (tapFrames == 0) PointerDriver::Press(Canvas::CanvasToScreenPoint(*o.tapAt));
      if (tapFrames == 1) PointerDriver::Release();
      ++tapFrames;
    }
    world.Frame(dt);
    presentation.Observe();
    viewer->SetFeel(presentation.feel());
    const auto updated = Clock::now();
    if (o.developerPanel && world.frameCount() == 1) ToggleTestPanel();
    // Once the splash has handed over to the stored stage, on to the one asked for.
    if (SplashFirst(o) && !jumped && SceneManager::ActiveScene().name() != SceneManager::BuildList().front()) {
      jumped = true;
      const std::string target = StageCatalog::SceneName(*o.stage);
      if (SceneManager::ActiveScene().name() != target) SceneSwitcher::Of(world).RequestLoad(target);
    }
    // A stage that cannot be played: the player reads why, then the game starts over.
    if (backToSplashAt < 0) {
      if (std::optional<std::string> problem = watch.Check(world)) {
        std::fprintf(stderr, "gauntlane: the stage cannot be played (see the error above); back to the splash in %.0f s\n",
                     kErrorSeconds);
        ShowError(*problem);
        backToSplashAt = world.realtime() + kErrorSeconds;
      }
    } else if (world.realtime() >= backToSplashAt) {
      backToSplashAt = -1;
      SceneManager::LoadScene(0);
    }

    if (o.screenshot) {
      if (world.time() + 1e-9 < o.at) continue;
      viewer->Render();
      if (!viewer->SaveScreenshot(*o.screenshot, error)) {
        std::fprintf(stderr, "gauntlane: %s\n", error.c_str());
        frameLogWritten();
        return 1;
      }
      if (o.screenText && !WriteScreenText(*o.screenText, error)) {
        std::fprintf(stderr, "gauntlane: %s\n", error.c_str());
        frameLogWritten();
        return 1;
      }
      std::printf("wrote %s (%dx%d) at %.3f s of game time\n", o.screenshot->c_str(),
                  static_cast<int>(viewer->screenSize().x), static_cast<int>(viewer->screenSize().y), world.time());
      return frameLogWritten() ? 0 : 1;
    }
    if (o.seconds && world.time() + 1e-9 >= *o.seconds) break;
    if (o.stages && ended.Observe() >= *o.stages) break;

    const float drawnScale = viewer->renderScale();
    viewer->Render();
    const auto drawn = Clock::now();
    viewer->Present();
    const int target = Application::targetFrameRate();
    const int cap = (target > 0 && target < kFrameCap) ? target : kFrameCap;
    const auto workEnd = Clock::now();
    if (frameLog.isOpen()) {
      char line[128];
      const int n = std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f %s %.2f\n", milliseconds(workEnd - frameStart),
                                  milliseconds(updated - frameStart), milliseconds(drawn - updated),
                                  milliseconds(workEnd - drawn), bench::StageRun::PhaseNow(), drawnScale);
      frameLog.Write(line, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
      frameLog.Flush();
    }
    std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / cap));
    viewer->RecordFrameTime(std::chrono::duration<double>(Clock::now() - frameStart).count(),
                            std::chrono::duration<double>(workEnd - frameStart).count());
  }
  const bool logged = frameLogWritten();
  if (StopSignal()) return StopExitCode();
  if (o.screenshot) {
    std::fprintf(stderr, "gauntlane: the game ended at %.3f s, before %.3f s; no screenshot was written\n", world.time(),
                 o.at);
    return 1;
  }
  const bool saved = ProgressSaved(world);
  const bool kept = RecordsKept(world);
  return saved && kept && logged ? 0 : 1;
}

#endif

}  // namespace

int RunPlay(Args& args) {
  if (TakeHelp(args)) {
    PrintPlayHelp();
    return 0;
  }
  const std::filesystem::path dataDir = DataDir(args);
  if (!UseAssets(args)) return 1;
  if (HasFlag(args, "--headless")) return RunHeadlessPlay(args, dataDir);
  PlayOptions o;
  if (!ParseOptions(args, o)) return 2;

#if GAUNTLANE_HAS_VIEWER
  if (!Viewer::DisplayAvailable()) {
    std::fprintf(stderr,
                 "gauntlane: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.\n"
                 "           run `gauntlane play --headless --seconds S` to play without one,\n"
                 "           or `xvfb-run -a gauntlane play ...` for a window on a virtual display\n");
    return 1;
  }
  if (!LockDataFolder(dataDir, "gauntlane play")) return 1;
  auto world = CreatePlayWorld(dataDir, o.seed);
  if (!LoadFirstScene(*world, o)) return 1;
  std::unique_ptr<Autopilot> pilot = o.autoplay ? StartAutopilot(o) : nullptr;
  return RunWindow(*world, o, pilot.get());
#else
  std::fprintf(stderr, "gauntlane: this build has no window (built without the viewer); run with --headless\n");
  return 1;
#endif
}

}  // namespace gl::app
