#pragma once
// Builds a world with every engine subsystem installed: the store, tweens, physics, input,
// the scene manager and the service SDKs. Tests that need only the core use World directly.
#include <memory>

#include "engine/core/world.h"

namespace gl {

std::unique_ptr<World> CreateWorld(WorldOptions options = {});

}  // namespace gl
