// What a stage costs on one core, headless, against the 16.7 ms of a 60 Hz frame, on the
// generated stages played by the autopilot:
//   - one frame in each phase of a run (the whole simulation: input, physics steps and
//     triggers, updates, routines and delayed calls, tweens, end of frame): mid-run, the
//     weapon gates' slow motion (ten times the physics steps per game second), fever, and
//     the boss's flight down the score track; the stages of kBenchStages take turns, each
//     played to the phase and measured while it lasts;
//   - the load of a stage scene with its pools filled (20 of each shared kind, 38 minion
//     groups, 80 of each effect of two hero types) and its first frame;
//   - a whole stage played by the autopilot from its load to its end.
// Only the frame is timed: building the world, playing to the phase and the autopilot's
// look at the screen are not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>

#include "bench/stage_run.h"
#include "bench/stage_sources.h"
#include "platform/game_object.h"
#include "support/alloc_counter.h"

namespace {

using gl::bench::StageRun;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int CountObjects() {
  int n = 0;
  gl::ForEachLoadedObject([&](gl::GameObject&) {
    ++n;
    return false;
  });
  return n;
}

void BM_StageFrame(benchmark::State& state, StageRun::Phase phase) {
  std::unique_ptr<StageRun> run;
  std::size_t next = 0;
  int laps = 0;
  // The next stage of the spread that shows the phase, played to it.
  auto lap = [&] {
    for (std::size_t tries = 0; tries < gl::bench::kBenchStages.size(); ++tries) {
      run.reset();
      run = std::make_unique<StageRun>(gl::bench::Stage(gl::bench::kBenchStages[next]));
      next = (next + 1) % gl::bench::kBenchStages.size();
      if (run->Load() && run->PlayTo(phase)) {
        ++laps;
        return true;
      }
    }
    return false;
  };
  if (!lap()) {
    state.SkipWithError("the phase did not come about on any of the stages");
    return;
  }
  std::size_t allocations = 0;
  for (auto _ : state) {
    run->Drive();
    const auto start = Clock::now();
    {
      gl::testing::AllocationCounter counter;
      run->Frame();
      allocations += counter.count();
    }
    state.SetIterationTime(Seconds(start));
    if (!run->In(phase) && !lap()) {
      state.SkipWithError("the phase did not come about again");
      break;
    }
  }
  state.counters["laps"] = laps;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_StageFrame, mid_run, StageRun::Phase::MidRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageFrame, gate_slow_motion, StageRun::Phase::SlowMotion)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageFrame, fever, StageRun::Phase::Fever)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageFrame, boss_flight, StageRun::Phase::BossFlight)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The scene file read and built, every component awake and started: the pools filled by
// the pool manager's awakening and the hero pools by the director's start.
void BM_StageLoad(benchmark::State& state) {
  int objects = 0;
  for (auto _ : state) {
    StageRun run(gl::bench::Stage(static_cast<int>(state.range(0))));
    const auto start = Clock::now();
    if (!run.Load()) {
      state.SkipWithError("the stage did not load");
      break;
    }
    state.SetIterationTime(Seconds(start));
    objects = CountObjects();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_StageLoad)->Arg(5)->Arg(gl::bench::kHeaviestStage)->UseManualTime()->Unit(benchmark::kMillisecond);

// Load, then the autopilot plays to the clear or the loss.
void BM_WholeStage(benchmark::State& state) {
  int frames = 0;
  bool cleared = false;
  double seconds = 0;
  for (auto _ : state) {
    StageRun run(gl::bench::Stage(static_cast<int>(state.range(0))));
    const auto start = Clock::now();
    if (!run.Load()) {
      state.SkipWithError("the stage did not load");
      break;
    }
    frames = run.PlayToEnd();
    const double s = Seconds(start);
    state.SetIterationTime(s);
    seconds += s;
    cleared = run.Cleared();
  }
  state.counters["frames"] = frames;
  state.counters["cleared"] = cleared ? 1 : 0;
  // simulated frames per second of wall time
  state.counters["frames_per_second"] = seconds > 0 ? frames * static_cast<double>(state.iterations()) / seconds : 0;
}
BENCHMARK(BM_WholeStage)->Arg(5)->Arg(30)->Arg(gl::bench::kHeaviestStage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
