#pragma once
// The 55 stages, one line each, in the entry language of stage_description.h. Stages grow
// longer and fuller with their number: more enemies and traps, corners from stage 3, forks
// from stage 7, two middle bosses from stage 13, the giant and the timing bar now and then.
#include <string_view>

#include "stage/stage_catalog.h"

namespace gl::content {

class StageTable {
 public:
  static constexpr int kStages = StageCatalog::kStages;
  // The line of stage n, 1 to 55.
  static std::string_view Line(int n);
};

}  // namespace gl::content
