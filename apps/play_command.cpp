#include <cstdio>

#include "apps/commands.h"
#include "engine/engine.h"

namespace gl::app {

int RunPlay(Args& args) {
  const bool headless = TakeFlag(args, "--headless");
  WorldOptions options;
  options.dataDir = DataDir(args);
  auto world = CreateWorld(options);
  if (!headless) {
    std::fprintf(stderr, "gauntlane: the window is not built yet; run with --headless\n");
    return 1;
  }
  world->RunSeconds(1.0);
  std::printf("ran %ld frames headless\n", world->frameCount());
  return 0;
}

}  // namespace gl::app
