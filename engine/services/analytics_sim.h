#pragma once
// The simulated analytics SDK behind platform/analytics_sdk.h. Its dependency check runs on
// a thread of its own (it makes sure the event file can be written) and is handed back to the
// main loop once its latency (real time) has passed. Every event is written to
// analytics.jsonl in the data directory as one JSON object: its name, the user id and its
// parameters in order, so a user sees what would have been sent.
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/world_system.h"
#include "engine/services/traffic_file.h"
#include "platform/analytics_sdk.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace gl {

class World;

// The settings object "AnalyticsSimulation".
struct AnalyticsSimSettings {
  float checkSeconds = 0.5f;
  // What the check reports when the event file can be written (0: available).
  int32_t dependencyStatus = 0;
  void Fields(FieldVisitor& v);
};

class AnalyticsSim final : public WorldSystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit AnalyticsSim(World& world);
  ~AnalyticsSim() override;
  static AnalyticsSim& Of(World& world);
  std::string_view name() const override { return "analytics"; }

  // Hands finished dependency checks back to their handlers.
  void LateFrame(float deltaTime) override;

  void Configure(const AnalyticsSimSettings& settings);
  const AnalyticsSimSettings& settings();

  void CheckAndFixDependencies(Object& owner, DependencyHandler done);
  AnalyticsApp DefaultInstance() const { return app_; }
  void SetUserId(std::string_view userId) { userId_ = std::string(userId); }
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);

  const std::string& userId() const { return userId_; }
  int eventsLogged() const { return events_; }
  int checksPending() const { return static_cast<int>(checks_.size()); }
  std::string logPath() const;
  // Empty while every event has reached analytics.jsonl; else why one did not.
  const std::string& trafficError() const { return log_.error(); }

 private:
  struct Check {
    Ref<Object> owner;
    DependencyHandler done;
    double dueAt = 0;
    std::future<DependencyStatus> result;
    std::thread worker;
  };
  void WriteLine(const std::string& line);

  World& world_;
  AnalyticsSimSettings settings_;
  bool configured_ = false;
  std::deque<Check> checks_;
  AnalyticsApp app_;
  std::string userId_;
  int events_ = 0;
  TrafficFile log_{"analytics"};
};

}  // namespace gl
