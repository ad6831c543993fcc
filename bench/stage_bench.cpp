// What a stage costs on one core, headless, against the 16.7 ms of a 60 Hz frame:
//   - one frame in each phase of a run (the whole simulation: input, physics steps and
//     triggers, updates, routines and delayed calls, tweens, end of frame): mid-run, the
//     weapon gates' slow motion (ten times the physics steps per game second), fever, and
//     the boss's flight down the score track;
//   - the load of a stage scene with its pools filled (20 of each shared kind, 38 minion
//     groups, 80 of each effect of two hero types) and its first frame;
//   - a whole stage played headless from its load to its end.
// A phase is played to from the stage's start with the clock stopped; once it is over (or
// after a lap of frames) the stage is loaded and played to it again.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/stage_run.h"
#include "bench/stage_sources.h"
#include "platform/game_object.h"
#include "support/alloc_counter.h"

namespace {

using gl::bench::StageRun;

// Frames measured before the stage is played to the phase afresh, so that the measured
// frames stay those of the phase and not of an empty track run on and on.
constexpr int kLapFrames = 600;

void PerFrame(benchmark::State& state) {
  // iterations x 1e-9 per second, inverted: nanoseconds per frame
  state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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
  int laps = 0;
  auto lap = [&] {
    run.reset();
    run = std::make_unique<StageRun>(gl::bench::BenchStages().For(phase));
    ++laps;
    return run->Load() && run->PlayTo(phase);
  };
  if (!lap()) {
    state.SkipWithError("the phase did not come about");
    return;
  }
  int frames = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    {
      gl::testing::AllocationCounter counter;
      run->Frame();
      allocations += counter.count();
    }
    if (++frames >= kLapFrames || !run->In(phase)) {
      state.PauseTiming();
      frames = 0;
      if (!lap()) state.SkipWithError("the phase did not come about again");
      state.ResumeTiming();
    }
  }
  PerFrame(state);
  state.counters["laps"] = laps;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["objects"] = CountObjects();
}
BENCHMARK_CAPTURE(BM_StageFrame, mid_run, StageRun::Phase::MidRun)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageFrame, gate_slow_motion, StageRun::Phase::SlowMotion)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageFrame, fever, StageRun::Phase::Fever)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageFrame, boss_flight, StageRun::Phase::BossFlight)->Unit(benchmark::kMicrosecond);

// The scene file read and built, every component awake and started: the pools filled by
// the pool manager's awakening and the hero pools by the director's start.
void BM_StageLoad(benchmark::State& state) {
  std::unique_ptr<StageRun> run;
  int objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.reset();
    run = std::make_unique<StageRun>(gl::bench::BenchStages().load);
    state.ResumeTiming();
    if (!run->Load()) {
      state.SkipWithError("the stage did not load");
      break;
    }
    state.PauseTiming();
    objects = CountObjects();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMillisecond);

// Load, start and play to the clear or the loss.
void BM_WholeStage(benchmark::State& state) {
  std::unique_ptr<StageRun> run;
  int frames = 0;
  bool cleared = false;
  for (auto _ : state) {
    state.PauseTiming();
    run.reset();
    run = std::make_unique<StageRun>(gl::bench::BenchStages().whole);
    state.ResumeTiming();
    if (!run->Load()) {
      state.SkipWithError("the stage did not load");
      break;
    }
    frames = run->PlayToEnd();
    cleared = run->Cleared();
  }
  state.counters["frames"] = frames;
  state.counters["cleared"] = cleared ? 1 : 0;
  // simulated frames per second of wall time
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
