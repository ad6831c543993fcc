#pragma once
// The stage scenes the benchmarks play: the generated stages of the source tree's assets/,
// a spread from the first to the last, each played by the autopilot.
#include <array>
#include <filesystem>
#include <string>

#include "bench/stage_run.h"

namespace gl::bench {

// The folder above bench/: the source tree.
inline std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }
inline std::filesystem::path StageAssets() { return SourceRoot() / "assets"; }

inline StageSource Stage(int number, const std::filesystem::path& assets = StageAssets()) {
  return {assets, "Stage_" + std::to_string(number)};
}

// Early, middle and late stages: the later, the longer and the more crowded.
inline constexpr std::array<int, 6> kBenchStages = {5, 15, 25, 35, 45, 55};
// The heaviest: the longest track, the biggest fever crowd.
inline constexpr int kHeaviestStage = 55;

}  // namespace gl::bench
