#pragma once
// The simulated attribution SDK behind platform/attribution_sdk.h: it keeps the custom user id
// and writes each call to attribution.jsonl in the data directory.
#include <string>
#include <string_view>

#include "engine/core/world_system.h"
#include "engine/services/traffic_file.h"

namespace gl {

class World;

class AttributionSim final : public WorldSystem {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  explicit AttributionSim(World& world) : world_(world) {}
  static AttributionSim& Of(World& world);
  std::string_view name() const override { return "attribution"; }

  void SetCustomUserId(std::string_view userId);
  const std::string& customUserId() const { return customUserId_; }
  std::string logPath() const;
  // Empty while every call has reached attribution.jsonl; else why one did not.
  const std::string& trafficError() const { return log_.error(); }

 private:
  World& world_;
  std::string customUserId_;
  TrafficFile log_{"attribution"};
};

}  // namespace gl
