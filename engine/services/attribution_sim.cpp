/*
 * Passes the custom user id from the static SDK calls to the current world's simulator, which
 * keeps it, appends it as one JSON line to the traffic file and echoes that same line. Without a
 * current world, a set is dropped and a read gives an empty string.
 */
#include "engine/services/attribution_sim.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/services/traffic_echo.h"
#include "platform/attribution_sdk.h"
#include "platform/log.h"

namespace gl {

AttributionSim& AttributionSim::Of(World& world) {
  // Reusing the system already in the world keeps one id and one open log per world.
  if (AttributionSim* a = world.System<AttributionSim>()) return *a;
  return world.AddSystem(std::make_unique<AttributionSim>(world));
}

std::string AttributionSim::logPath() const { return world_.dataPath() + "/" + kFileName; }

void AttributionSim::SetCustomUserId(std::string_view userId) {
  customUserId_ = std::string(userId);
  const nlohmann::json line{{"t", world_.realtime()}, {"call", "setCustomUserId"}, {"custom_user_id", customUserId_}};
  log_.Append(logPath(), line.dump());
  EchoTraffic("attribution SDK", line.dump());
}

void AttributionSdk::SetCustomUserId(std::string_view userId) {
  if (World* w = World::CurrentOrNull()) AttributionSim::Of(*w).SetCustomUserId(userId);
}

std::string AttributionSdk::customUserId() {
  World* w = World::CurrentOrNull();
  return w ? AttributionSim::Of(*w).customUserId() : std::string();
}

}  // namespace gl
