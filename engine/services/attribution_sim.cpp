/*
 * Keeps the latest custom user id in memory and appends a JSON line for each call that sets it,
 * with static SDK calls that reach the current world's instance or, without a world, drop the id
 * and read back an empty string.
 */
#include "engine/services/attribution_sim.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/services/traffic_echo.h"
#include "platform/attribution_sdk.h"
#include "platform/log.h"

namespace gl {

AttributionSim& AttributionSim::Of(World& world) {
  if (AttributionSim* a = world.System<AttributionSim>()) return *a;
  return world.AddSystem(std::make_unique<AttributionSim>(world));
}

std::string AttributionSim::logPath() const { return world_.dataPath() + "/" + kFileName; }

void AttributionSim::SetCustomUserId(std::string_view userId) {
  // Stored before any file work, so the id can be read back even when the log cannot be opened.
  customUserId_ = std::string(userId);
  if (!log_.is_open() && !logOpenFailed_) {
    log_.open(logPath(), std::ios::app);
    // A failed open is not tried again; later calls still update the id and echo their line.
    if (!log_) {
      logOpenFailed_ = true;
      Log::Warning("attribution: cannot write the attribution traffic file");
    }
  }
  const nlohmann::json line{{"t", world_.realtime()}, {"call", "setCustomUserId"}, {"custom_user_id", customUserId_}};
  if (log_) log_ << line.dump() << '\n' << std::flush;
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
