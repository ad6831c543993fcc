// The cost of one steady-state frame of a stage in full swing: 200 running tweens (150 long
// effects and the 50 one-step moves the runners' routines make in every frame) and 50
// routines waiting out their 0.01 s between steps.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tween/busy_scene.h"
#include "platform/tween.h"

namespace {

void BM_BusyFrame(benchmark::State& state) {
  gl::World world{gl::WorldOptions{.quietLog = true}};
  gl::testing::BusyScene scene(world);
  world.RunFrames(30);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.counters["tweens"] = gl::Tweens::ActiveTweens() + gl::testing::BusyScene::kRunners;
  state.counters["routines"] = world.runningRoutines();
  // iterations x 1e-9 per second, inverted: nanoseconds per frame
  state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// The same frame with no tweens or routines: what the rest of the frame loop costs.
void BM_EmptyFrame(benchmark::State& state) {
  gl::World world{gl::WorldOptions{.quietLog = true}};
  gl::InstallTweens(world);
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
