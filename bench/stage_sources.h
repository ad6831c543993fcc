#pragma once
// The stage scenes the benchmarks play: the generated stages of the assets the game itself
// finds, a spread from the first to the last, each played by the autopilot.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/stage_run.h"
#include "engine/resources/asset_root.h"
#include "stage/stage_catalog.h"

namespace gl::bench {

// Found as the game finds them, never from this file's own name: a compiler cache with a base
// directory compiles it under a relative name.
inline std::filesystem::path StageAssets() {
  const AssetLookup lookup = FindAssets();
  if (!lookup.found()) std::fprintf(stderr, "%s\n", lookup.Problem().c_str());
  return lookup.folder;
}

inline StageSource Stage(int number, const std::filesystem::path& assets = StageAssets()) {
  return {assets, StageCatalog::SceneName(number)};
}

// Early, middle and late stages: the later, the longer and the more crowded.
inline constexpr std::array<int, 6> kBenchStages = {5, 15, 25, 35, 45, StageCatalog::kStages};
// The heaviest, the last: the longest track, the biggest fever crowd.
inline constexpr int kHeaviestStage = StageCatalog::kStages;

}  // namespace gl::bench
