// gauntlane bench: the headline figures of the simulation's cost on this machine, for a
// person comparing builds. The autopilot plays each stage of a range headless; every frame
// is timed and counted to the phase it belongs to (mid-run, the weapon gates' slow motion,
// fever, the boss's flight), every load (the pools included) and every whole stage too.
//
//   gauntlane bench [--stages A-B] [--assets DIR] [--seed N] [--each]
//
// Medians, since the machine is shared and a few frames always land on a busy moment.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "apps/asset_option.h"
#include "apps/commands.h"
#include "apps/option_values.h"
#include "bench/stage_run.h"
#include "bench/stage_sources.h"
#include "engine/audio/audio_mixer.h"
#include "platform/animator.h"
#include "platform/audio_output.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "stage/stage_catalog.h"

namespace gl::app {

namespace {

using bench::StageRun;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kFrameTargetNs = 100000;  // simulation per frame, any phase
constexpr double kLoadTargetMs = 30;       // a stage load with its pools
constexpr double kStageTargetMs = 500;     // a whole stage headless
constexpr double kRateTarget = 10000;      // simulated frames per second
constexpr double kAnimatedTargetNs = 2000; // one animated character's pose and events per frame
constexpr int kAnimationSampleFrames = 30; // mid-run, every this many frames
constexpr int kLastStage = StageCatalog::kStages;

struct BenchOptions {
  int first = 1;
  int last = kLastStage;
  std::filesystem::path assets = bench::StageAssets();
  uint64_t seed = 1;
  bool each = false;
};

void PrintBenchHelp() {
  std::puts(
      "usage: gauntlane bench [options]\n"
      "\n"
      "  --stages A-B      the stages played (default 1-55), or one: --stages N\n"
      "  --assets DIR      the assets folder whose scenes/ hold them (default: see gauntlane assets)\n"
      "  --seed N          the seed of the game and the autopilot (default 1)\n"
      "  --each            also a line per stage: its medians by phase, load and whole stage\n"
      "\n"
      "The autopilot plays each stage headless. Printed are medians: ns per frame in each\n"
      "phase (mid-run, the weapon gates' slow motion, fever, the boss's flight) over all the\n"
      "stages' frames and for the stage where it is highest, the stage load with its pools in\n"
      "ms, a whole stage played from its load to its end in ms, and the frames per second of\n"
      "headless simulation, each beside its target and the 16.7 ms of a 60 Hz frame, and\n"
      "the cost of one animated character's frame, sampled mid-run. The stages are then\n"
      "played again as a window plays them, drawing aside: the whole frame by phase, with\n"
      "the figures its camera sees posed and the sound mixed.\n"
      "Exits with 1 when a target is missed.");
}

bool ParseStage(const std::string& text, int& out) {
  const std::optional<long long> value = ParseWhole(text);
  if (!value || *value < 1 || *value > kLastStage) return false;
  out = static_cast<int>(*value);
  return true;
}

bool ParseOptions(Args& args, BenchOptions& o) {
  o.each = TakeFlag(args, "--each");
  if (auto s = TakeOption(args, "--stages")) {
    const std::size_t dash = s->find('-');
    const bool ok = dash == std::string::npos
                        ? ParseStage(*s, o.first) && ParseStage(*s, o.last)
                        : ParseStage(s->substr(0, dash), o.first) && ParseStage(s->substr(dash + 1), o.last);
    if (!ok || o.first > o.last) {
      std::fprintf(stderr, "gauntlane: --stages wants N or A-B with stages from 1 to %d, not \"%s\"\n", kLastStage,
                   s->c_str());
      return false;
    }
  }
  if (auto s = TakeOption(args, "--seed")) {
    const std::optional<uint64_t> seed = ParseUnsigned(*s);
    if (!seed) {
      std::fprintf(stderr, "gauntlane: --seed wants a whole number, not \"%s\"\n", s->c_str());
      return false;
    }
    o.seed = *seed;
  }
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: bench does not know \"%s\" (see gauntlane bench --help)\n", args[0].c_str());
    return false;
  }
  return true;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<long>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One stage played by the autopilot: its load, each frame's cost by phase, the whole.
struct Play {
  int stage = 0;
  bool loaded = false;
  bool cleared = false;
  double loadMs = 0;
  double wholeMs = 0;  // load and play, the autopilot's looks included
  int frames = 0;
  std::array<std::vector<double>, StageRun::kPhases> ns;
  std::vector<double> nsPerAnimated;  // samples of one animator's update, mid-run
  std::size_t animated = 0;           // the most characters animated at once
};

// The cost of one animated character's frame: every playing animator of the stage updated
// once more, timed together, divided by their number. Figures' poses carry no game state, so
// the extra update changes nothing the run decides.
void SampleAnimation(Play& p) {
  std::vector<Animator*> playing;
  ForEachLoadedObject([&](GameObject& o) {
    if (Animator* a = o.GetComponent<Animator>(); a && a->isActiveAndEnabled() && !a->state.empty()) playing.push_back(a);
    return false;
  });
  if (playing.empty()) return;
  // Timed as a window poses a seen figure near the camera: every bone.
  Animator::PoseEverything();
  const auto start = Clock::now();
  for (Animator* a : playing) a->Update();
  p.nsPerAnimated.push_back(Since(start) * 1e9 / static_cast<double>(playing.size()));
  Animator::PoseForSimulation();
  p.animated = std::max(p.animated, playing.size());
}

Play PlayStage(const BenchOptions& o, int stage) {
  Play p;
  p.stage = stage;
  StageRun run(bench::Stage(stage, o.assets), o.seed);
  const auto start = Clock::now();
  p.loaded = run.Load();
  p.loadMs = Since(start) * 1e3;
  if (!p.loaded) return p;
  for (; p.frames < StageRun::kMaxStageFrames && !run.Ended(); ++p.frames) {
    run.Drive();
    const auto frame = Clock::now();
    run.Frame();
    const double ns = Since(frame) * 1e9;
    for (int i = 0; i < StageRun::kPhases; ++i)
      if (run.In(StageRun::kAllPhases[i])) p.ns[static_cast<std::size_t>(i)].push_back(ns);
    if (p.frames % kAnimationSampleFrames == 0 && run.In(StageRun::Phase::MidRun)) SampleAnimation(p);
  }
  p.wholeMs = Since(start) * 1e3;
  p.cleared = run.Cleared();
  return p;
}

// A sound device that hears everything and plays nothing: the mixer mixes each frame's sound
// on the frame, the work a window's device has mixed beside it.
class Heard final : public AudioOutput {
 public:
  void Write(const int16_t*, int) override {}
};

// The planes of the main camera's frustum (portrait 9:16), pointing inwards, as a window
// poses its figures for them.
bool WatchFromMainCamera() {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Transform& t = camera->transform();
  const Vec3 eye = t.position();
  const Mat4 view = glm::lookAt(eye, eye + t.forward(), t.up());
  const Mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), 9.0f / 16.0f,
                                           std::max(camera->nearClip, 0.01f), std::max(camera->farClip, 1.0f));
  const Mat4 m = projection * view;
  const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]}, {m[0][1], m[1][1], m[2][1], m[3][1]},
                       {m[0][2], m[1][2], m[2][2], m[3][2]}, {m[0][3], m[1][3], m[2][3], m[3][3]}};
  std::array<Vec4, 6> planes{row[3] + row[0], row[3] - row[0], row[3] + row[1],
                             row[3] - row[1], row[3] + row[2], row[3] - row[2]};
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  Animator::PoseForView(planes, eye);
  return true;
}

// The same stage as a window plays it, less the drawing: the simulation, the figures its
// camera sees posed, the sound mixed. Each frame's cost by phase.
std::array<std::vector<double>, StageRun::kPhases> PlayAsWindow(const BenchOptions& o, int stage) {
  std::array<std::vector<double>, StageRun::kPhases> ns;
  StageRun run(bench::Stage(stage, o.assets), o.seed);
  if (!run.Load()) return ns;
  AudioMixer::Of(run.world()).SetOutput(std::make_unique<Heard>());
  for (int frames = 0; frames < StageRun::kMaxStageFrames && !run.Ended(); ++frames) {
    run.Drive();
    const auto frame = Clock::now();
    run.Frame();
    // The view a window takes after it draws, for the next frame's posing.
    if (!WatchFromMainCamera()) Animator::PoseEverything();
    const double t = Since(frame) * 1e9;
    for (int i = 0; i < StageRun::kPhases; ++i)
      if (run.In(StageRun::kAllPhases[i])) ns[static_cast<std::size_t>(i)].push_back(t);
  }
  AudioMixer::Of(run.world()).SetOutput(nullptr);
  Animator::PoseForSimulation();
  return ns;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int RunBench(Args& args) {
  if (TakeHelp(args)) {
    PrintBenchHelp();
    return 0;
  }
  // Before the options, whose assets default to the folder the lookup finds.
  if (!UseAssets(args)) return 1;
  BenchOptions o;
  if (!ParseOptions(args, o)) return 2;
#ifdef NDEBUG
  const char* build = "optimised build";
#else
  const char* build = "DEBUG build: not comparable with a release build";
#endif
  std::printf("gauntlane bench (%s): stages %d-%d of %s, played by the autopilot (seed %llu)\n", build, o.first, o.last,
              o.assets.string().c_str(), static_cast<unsigned long long>(o.seed));
  std::printf("one core, medians; a 60 Hz frame is %.1f ms\n\n", kFrameBudgetMs);

  // The frames by phase are the simulation's, headless: only what physics feels is posed.
  Animator::PoseForSimulation();
  std::vector<Play> plays;
  for (int stage = o.first; stage <= o.last; ++stage) {
    plays.push_back(PlayStage(o, stage));
    const Play& p = plays.back();
    if (!p.loaded) {
      std::printf("Stage_%d did not load (see gauntlane stages check)\n", stage);
    } else if (o.each) {
      std::printf("Stage_%-2d ns/frame:", stage);
      for (int i = 0; i < StageRun::kPhases; ++i)
        std::printf(" %s %.0f", StageRun::Name(StageRun::kAllPhases[i]), Median(p.ns[static_cast<std::size_t>(i)]));
      std::printf("; load %.1f ms; whole %.0f ms, %d frames, %s\n", p.loadMs, p.wholeMs, p.frames,
                  p.cleared ? "cleared" : "not cleared");
    }
  }
  if (o.each) std::printf("\n");

  bool missed = false;
  std::printf("%-17s %11s %9s %13s %9s  %s\n", "frame, by phase", "median ns", "of 16.7ms", "worst (stage)", "frames",
              "target 0.1 ms");
  for (int i = 0; i < StageRun::kPhases; ++i) {
    std::vector<double> all;
    double worst = 0;
    int worstStage = 0;
    for (const Play& p : plays) {
      const std::vector<double>& ns = p.ns[static_cast<std::size_t>(i)];
      all.insert(all.end(), ns.begin(), ns.end());
      if (const double m = Median(ns); m > worst) {
        worst = m;
        worstStage = p.stage;
      }
    }
    const char* name = StageRun::Name(StageRun::kAllPhases[i]);
    if (all.empty()) {
      std::printf("%-17s %11s  (no stage showed it)\n", name, "-");
      continue;
    }
    const double median = Median(all);
    missed = missed || worst >= kFrameTargetNs;
    std::printf("%-17s %11.0f %8.3f%% %8.0f (%2d) %9zu  %s, %.1fx under at the median\n", name, median,
                100.0 * median * 1e-6 / kFrameBudgetMs, worst, worstStage, all.size(),
                Verdict(worst < kFrameTargetNs), kFrameTargetNs / median);
  }

  // The whole frame as a window has it, drawing aside.
  std::array<std::vector<double>, StageRun::kPhases> windowNs;
  for (int stage = o.first; stage <= o.last; ++stage) {
    std::array<std::vector<double>, StageRun::kPhases> ns = PlayAsWindow(o, stage);
    for (int i = 0; i < StageRun::kPhases; ++i)
      windowNs[static_cast<std::size_t>(i)].insert(windowNs[static_cast<std::size_t>(i)].end(),
                                                   ns[static_cast<std::size_t>(i)].begin(), ns[static_cast<std::size_t>(i)].end());
  }
  std::printf("\nwhole frame as a window has it (simulation, the figures its camera sees posed, the sound mixed), median ns:\n ");
  double busiest = 0;
  for (int i = 0; i < StageRun::kPhases; ++i) {
    const double m = Median(windowNs[static_cast<std::size_t>(i)]);
    busiest = std::max(busiest, m);
    std::printf(" %s %.0f", StageRun::Name(StageRun::kAllPhases[i]), m);
  }
  std::printf("; at the busiest %.3f%% of 16.7 ms\n", 100.0 * busiest * 1e-6 / kFrameBudgetMs);

  std::vector<double> perAnimated;
  std::size_t animated = 0;
  for (const Play& p : plays) {
    perAnimated.insert(perAnimated.end(), p.nsPerAnimated.begin(), p.nsPerAnimated.end());
    animated = std::max(animated, p.animated);
  }
  if (!perAnimated.empty()) {
    const double each = Median(perAnimated);
    missed = missed || each >= kAnimatedTargetNs;
    std::printf("\nanimation, per animated character: %.0f ns median over %zu samples, up to %zu characters at once "
                "(target 2 us: %s, %.1fx under)\n",
                each, perAnimated.size(), animated, Verdict(each < kAnimatedTargetNs), kAnimatedTargetNs / each);
  }

  std::vector<double> loads, wholes, rates;
  int cleared = 0;
  for (const Play& p : plays) {
    if (!p.loaded) continue;
    loads.push_back(p.loadMs);
    wholes.push_back(p.wholeMs);
    rates.push_back(p.frames / (p.wholeMs * 1e-3));
    cleared += p.cleared ? 1 : 0;
  }
  if (loads.empty()) return 1;
  const double load = Median(loads);
  const double loadMax = *std::max_element(loads.begin(), loads.end());
  const double whole = Median(wholes);
  const double wholeMax = *std::max_element(wholes.begin(), wholes.end());
  const double rate = Median(rates);
  missed = missed || loadMax >= kLoadTargetMs || wholeMax >= kStageTargetMs || rate < kRateTarget;
  std::printf("\nstage load, pools included: %.1f ms median, %.1f ms at most (target 30 ms: %s, %.0fx under)\n", load,
              loadMax, Verdict(loadMax < kLoadTargetMs), kLoadTargetMs / load);
  std::printf("whole stage headless:       %.0f ms median, %.0f ms at most, %d of %zu cleared (target 0.5 s: %s)\n",
              whole, wholeMax, cleared, wholes.size(), Verdict(wholeMax < kStageTargetMs));
  std::printf("headless simulation:        %.0f frames per second, %.0fx real time (target 10000: %s)\n", rate,
              rate / 60.0, Verdict(rate >= kRateTarget));
  return missed ? 1 : 0;
}

}  // namespace gl::app
