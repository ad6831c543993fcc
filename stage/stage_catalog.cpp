/*
 * Builds scene names from stage numbers, and the scene list whose indexes equal those numbers.
 */
#include "stage/stage_catalog.h"

namespace gl {

std::string StageCatalog::SceneName(int stage) { return "Stage_" + std::to_string(stage); }

std::vector<std::string> StageCatalog::BuildList() {
  std::vector<std::string> names{kSplash};
  for (int n = 1; n <= kStages; ++n) names.push_back(SceneName(n));
  return names;
}

}  // namespace gl
