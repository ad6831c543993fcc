#include <cstdio>

#include "apps/commands.h"

namespace gl::app {

int RunStore(Args&) {
  std::fprintf(stderr, "gauntlane store: not available yet\n");
  return 1;
}

}  // namespace gl::app
