#pragma once
// The stage scenes the benchmarks play, found from the source tree's root. Until the
// generated stages ship under assets/scenes/, these are the test fixture stages: the hero's
// run (items, weapon gates, fever section), the boss arena and the director's stage with
// every pool template.
#include <filesystem>

#include "bench/stage_run.h"

namespace gl::bench {

// The folder above bench/: the source tree.
inline std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

inline StageSource RunStage(const std::filesystem::path& root = SourceRoot()) {
  return {root / "tests/fixtures/hero", "Stage_3", true};
}
inline StageSource ArenaStage(const std::filesystem::path& root = SourceRoot()) {
  return {root / "tests/fixtures/boss", "Stage_1", true};
}
// The stage whose load is measured: the most pool templates.
inline StageSource LoadStage(const std::filesystem::path& root = SourceRoot()) {
  return {root / "tests/fixtures/stages", "Stage_7", true};
}
// The stage played from the start to its end.
inline StageSource WholeStage(const std::filesystem::path& root = SourceRoot()) { return ArenaStage(root); }

inline StageSource SourceFor(StageRun::Phase phase, const std::filesystem::path& root = SourceRoot()) {
  return phase == StageRun::Phase::BossFlight ? ArenaStage(root) : RunStage(root);
}

}  // namespace gl::bench
