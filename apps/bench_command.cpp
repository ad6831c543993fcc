// gauntlane bench: the headline figures of the simulation's cost on this machine, for a
// person comparing builds: the median cost of one frame in each phase of a run, the median
// stage load (pools included) and how many frames a second a stage plays at headless.
//
//   gauntlane bench [--frames N] [--loads N] [--plays N] [--assets DIR --stage N]
//
// Medians, since the machine is shared and a few frames always land on a busy moment.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/commands.h"
#include "bench/stage_run.h"
#include "bench/stage_sources.h"

namespace gl::app {

namespace {

using bench::StageRun;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kFrameTargetUs = 100;     // simulation per frame, any phase
constexpr double kLoadTargetMs = 30;       // a stage load with its pools
constexpr double kStageTargetMs = 500;     // a whole stage headless
// Frames measured before the stage is played to the phase afresh.
constexpr int kLapFrames = 600;

struct BenchOptions {
  int frames = 3000;
  int loads = 20;
  int plays = 5;
  std::optional<std::filesystem::path> assets;
  int stage = 1;
};

void PrintBenchHelp() {
  std::puts(
      "usage: gauntlane bench [options]\n"
      "\n"
      "  --frames N        frames measured in each phase of a run (default 3000)\n"
      "  --loads N         stage loads measured (default 20)\n"
      "  --plays N         whole stages played headless (default 5)\n"
      "  --assets DIR      measure the stage scenes of DIR/scenes (default: the test stages)\n"
      "  --stage N         with --assets: the stage played (default 1)\n"
      "\n"
      "Prints medians: ns per frame in each phase (mid-run, the weapon gates' slow motion,\n"
      "fever, the boss's flight), the stage load in ms and the frames per second of a whole\n"
      "stage played headless, each beside its target and the 16.7 ms of a 60 Hz frame.");
}

bool ParseCount(const std::string& option, const std::string& text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || end != text.c_str() + text.size() || value < 1 || value > 1000000) {
    std::fprintf(stderr, "gauntlane: %s wants a whole number from 1 to 1000000, not \"%s\"\n", option.c_str(),
                 text.c_str());
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool ParseOptions(Args& args, BenchOptions& o) {
  for (auto [name, field] : {std::pair{"--frames", &o.frames}, std::pair{"--loads", &o.loads},
                             std::pair{"--plays", &o.plays}, std::pair{"--stage", &o.stage}})
    if (auto s = TakeOption(args, name); s && !ParseCount(name, *s, *field)) return false;
  if (auto s = TakeOption(args, "--assets")) o.assets = *s;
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

// The cost of each frame of `phase`, in ns; empty when the phase did not come about.
std::vector<double> PhaseFrames(const bench::StageSource& source, StageRun::Phase phase, int frames) {
  std::vector<double> ns;
  ns.reserve(static_cast<std::size_t>(frames));
  while (static_cast<int>(ns.size()) < frames) {
    StageRun run(source);
    if (!run.Load() || !run.PlayTo(phase)) break;
    for (int lap = 0; lap < kLapFrames && run.In(phase) && static_cast<int>(ns.size()) < frames; ++lap) {
      const auto start = Clock::now();
      run.Frame();
      ns.push_back(Since(start) * 1e9);
    }
  }
  return ns;
}

// Load with its first frame, in ms.
std::vector<double> Loads(const bench::StageSource& source, int loads) {
  std::vector<double> ms;
  for (int i = 0; i < loads; ++i) {
    StageRun run(source);
    const auto start = Clock::now();
    if (!run.Load()) break;
    ms.push_back(Since(start) * 1e3);
  }
  return ms;
}

struct Play {
  double ms = 0;
  int frames = 0;
  bool cleared = false;
};

std::vector<Play> Plays(const bench::StageSource& source, int plays) {
  std::vector<Play> out;
  for (int i = 0; i < plays; ++i) {
    StageRun run(source);
    const auto start = Clock::now();
    if (!run.Load()) break;
    Play p;
    p.frames = run.PlayToEnd();
    p.ms = Since(start) * 1e3;
    p.cleared = run.Cleared();
    out.push_back(p);
  }
  return out;
}

const char* Verdict(double value, double target) { return value < target ? "under" : "OVER"; }

}  // namespace

int RunBench(Args& args) {
  if (TakeFlag(args, "--help")) {
    PrintBenchHelp();
    return 0;
  }
  BenchOptions o;
  if (!ParseOptions(args, o)) return 2;
  const bench::StageSet stages = o.assets ? bench::GeneratedStages(*o.assets, o.stage) : bench::BenchStages();
#ifdef NDEBUG
  const char* build = "optimised build";
#else
  const char* build = "DEBUG build: figures are not comparable with a release build";
#endif
  std::printf("gauntlane bench (%s), one core, medians; a 60 Hz frame is %.1f ms\n", build, kFrameBudgetMs);
  std::printf("stages: run %s, arena %s, load %s, whole %s (from %s)\n\n", stages.run.scene.c_str(),
              stages.arena.scene.c_str(), stages.load.scene.c_str(), stages.whole.scene.c_str(),
              stages.run.assets.parent_path().string().c_str());

  bool failed = false;
  std::printf("%-18s %12s %12s %10s %14s\n", "frame, by phase", "median ns", "frames", "of 16.7ms", "target 0.1 ms");
  for (StageRun::Phase phase : StageRun::kAllPhases) {
    const std::vector<double> ns = PhaseFrames(stages.For(phase), phase, o.frames);
    if (ns.empty()) {
      std::printf("%-18s %12s  (the phase did not come about on %s)\n", StageRun::Name(phase), "-",
                  stages.For(phase).scene.c_str());
      failed = true;
      continue;
    }
    const double median = Median(ns);
    std::printf("%-18s %12.0f %12zu %9.3f%% %7s, %.0fx\n", StageRun::Name(phase), median, ns.size(),
                100.0 * median * 1e-6 / kFrameBudgetMs, Verdict(median * 1e-3, kFrameTargetUs),
                kFrameTargetUs / (median * 1e-3));
  }

  const std::vector<double> loads = Loads(stages.load, o.loads);
  if (loads.empty()) {
    std::printf("\nstage load: %s did not load\n", stages.load.scene.c_str());
    failed = true;
  } else {
    const double median = Median(loads);
    std::printf("\nstage load, pools included: %.2f ms median of %zu (target 30 ms: %s, %.0fx)\n", median,
                loads.size(), Verdict(median, kLoadTargetMs), kLoadTargetMs / median);
  }

  const std::vector<Play> plays = Plays(stages.whole, o.plays);
  if (plays.empty()) {
    std::printf("whole stage: %s did not load\n", stages.whole.scene.c_str());
    failed = true;
  } else {
    std::vector<double> ms;
    std::vector<double> fps;
    int cleared = 0;
    for (const Play& p : plays) {
      ms.push_back(p.ms);
      fps.push_back(p.frames / (p.ms * 1e-3));
      cleared += p.cleared ? 1 : 0;
    }
    const double median = Median(ms);
    std::printf("whole stage headless: %.1f ms median of %zu for %d frames (%d cleared) (target 500 ms: %s, %.0fx)\n",
                median, plays.size(), plays.front().frames, cleared, Verdict(median, kStageTargetMs),
                kStageTargetMs / median);
    const double rate = Median(fps);
    std::printf("headless simulation: %.0f frames per second (target 10000: %s), %.0fx real time\n", rate,
                rate > 10000 ? "over" : "UNDER", rate / 60.0);
  }
  return failed ? 1 : 0;
}

}  // namespace gl::app
