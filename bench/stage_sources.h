#pragma once
// The stage scenes the benchmarks play. Until the generated stages ship under
// assets/scenes/, these are the test fixture stages: the hero's run (items, weapon gates,
// fever section), the boss arena and the director's stage with every pool template.
#include <filesystem>
#include <string>

#include "bench/stage_run.h"

namespace gl::bench {

// The stages measured, by what is measured on them.
struct StageSet {
  StageSource run;    // mid-run, the gates' slow motion and fever
  StageSource arena;  // the boss's flight
  StageSource load;   // the load with its pools
  StageSource whole;  // played from its start to its end
  const StageSource& For(StageRun::Phase phase) const { return phase == StageRun::Phase::BossFlight ? arena : run; }
};

// The folder above bench/: the source tree.
inline std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

inline StageSet FixtureStages(const std::filesystem::path& root = SourceRoot()) {
  const StageSource arena{root / "tests/fixtures/boss", "Stage_1", true};
  return {
      .run = {root / "tests/fixtures/hero", "Stage_3", true},
      .arena = arena,
      .load = {root / "tests/fixtures/stages", "Stage_7", true},
      .whole = arena,
  };
}

// Every measure on one generated stage of an assets folder.
inline StageSet GeneratedStages(const std::filesystem::path& assets, int stage) {
  const StageSource s{assets, "Stage_" + std::to_string(stage), false};
  return {.run = s, .arena = s, .load = s, .whole = s};
}

// What the benchmarks and the allocation test play.
inline StageSet BenchStages() { return FixtureStages(); }

}  // namespace gl::bench
