#include <cstdio>

#include "apps/commands.h"

namespace gl::app {

int RunScene(Args&) {
  std::fprintf(stderr, "gauntlane scene: not available yet\n");
  return 1;
}

}  // namespace gl::app
