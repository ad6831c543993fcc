#pragma once
// The simulated attribution SDK behind platform/attribution_sdk.h: it keeps the custom user id
// and writes each call to attribution.jsonl in the data directory.
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"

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

 private:
  World& world_;
  std::string customUserId_;
  std::ofstream log_;
  bool logOpenFailed_ = false;
};

}  // namespace gl
