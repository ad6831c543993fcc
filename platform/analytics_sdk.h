#pragma once
// The analytics SDK: a dependency check before first use, the user id, and events with
// ordered parameters (text or 64-bit float), including its own predefined events.
//
//   AnalyticsSdk::CheckAndFixDependenciesAsync(*this, [this](DependencyStatus s) { ... });
//   AnalyticsSdk::LogEvent("Try", std::array{AnalyticsParameter("Stage", "Stage 7")});
//
// The check runs off the main loop; its handler runs on the main loop in a later frame, and
// is dropped if its owner has been destroyed by then.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace gl {

class Object;

// 0 means every dependency is available; the other values say why not.
enum class DependencyStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
  AnalyticsParameter(std::string_view n, std::string_view v) : name(n), value(std::string(v)) {}
  AnalyticsParameter(std::string_view n, const char* v) : name(n), value(std::string(v)) {}
  AnalyticsParameter(std::string_view n, double v) : name(n), value(v) {}
};

// A handle of the SDK's default app, valid once the dependency check has succeeded.
struct AnalyticsApp {
  std::string name;
  bool valid() const { return !name.empty(); }
};

using DependencyHandler = std::function<void(DependencyStatus status)>;

struct AnalyticsSdk {
  // The SDK's predefined names.
  static constexpr std::string_view EventAppOpen = "app_open";
  static constexpr std::string_view EventLevelStart = "level_start";
  static constexpr std::string_view EventLevelEnd = "level_end";
  static constexpr std::string_view ParameterLevelName = "level_name";

  static void CheckAndFixDependenciesAsync(Object& owner, DependencyHandler done);
  // The default app; an empty handle before a successful dependency check.
  static AnalyticsApp DefaultInstance();
  static void SetUserId(std::string_view userId);
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
  static void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);
};

}  // namespace gl
