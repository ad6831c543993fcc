#pragma once
// What `gauntlane balance` writes: the rows of every run (runs.jsonl, runs.csv) and one page a
// designer reads (report.html): per stage, the clear rate and the spread over seeds of the
// hero's power, the multiplier, the final score, the star's fill and the stage's time, a line
// for each skill level, and the hardest and the easiest stages.
#include <filesystem>
#include <string>
#include <vector>

#include "apps/balance/stage_runs.h"

namespace gl::app {

struct BalanceSummary {
  int firstStage = 1, lastStage = 1;
  uint64_t firstSeed = 1, lastSeed = 1;
  std::vector<std::string> skills;  // in the order asked for
};

// One row of runs.jsonl: the run's play --json object with "seed" and "skill" after its fields.
std::string JsonRow(const StageRun& run);
// runs.csv: a header line, then one line per run, the same fields as the JSON rows.
std::string CsvRows(const std::vector<StageRun>& runs);
// The whole self-contained page, plots as inline SVG.
std::string ReportPage(const std::vector<StageRun>& runs, const BalanceSummary& summary);

}  // namespace gl::app
