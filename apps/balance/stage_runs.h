#pragma once
// Plays many stages headless at once, each as a process of its own (the game keeps its state in
// single instances, so one process plays one stage): `play --headless --autoplay --stage N
// --stages 1 --json --seed S [--skill K]` over a fresh data folder, and keeps its result line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gl::app {

struct StageRun {
  int stage = 1;
  uint64_t seed = 1;
  std::string skill;  // "autopilot" for the autopilot's own, else a --skill level
  // What the run printed: play --json's line for the stage, or why there is none.
  std::string json;
  std::string error;
  bool ok() const { return error.empty(); }
};

struct RunnerOptions {
  std::filesystem::path binary;  // the gauntlane to run (this one)
  std::filesystem::path assets;  // handed on as --assets
  int jobs = 1;
};

// Plays every run, `jobs` at a time, filling in json or error; `progress` hears the number
// of runs done after each one ends (on the caller's thread, one call at a time).
void PlayStages(std::vector<StageRun>& runs, const RunnerOptions& options, const std::function<void(int)>& progress);

}  // namespace gl::app
