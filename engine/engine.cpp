#include "engine/engine.h"

namespace gl {

std::unique_ptr<World> CreateWorld(WorldOptions options) {
  auto world = std::make_unique<World>(std::move(options));
  // Each subsystem installs itself here, in frame order.
  return world;
}

}  // namespace gl
