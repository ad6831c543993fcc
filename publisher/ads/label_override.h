#pragma once
// A display label for a settings field in the editor; the game never reads it.
#include <string>

namespace gl {

struct LabelOverride {
  std::string label;
};

}  // namespace gl
