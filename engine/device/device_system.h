#pragma once
// The engine side of platform/device.h: the device and app facts of this run, the clock
// (the system's, or one a test or tool sets), the simulated advertising-id answer, real-time
// delays resumed on the main loop, and the hooks that run after the first scene has loaded.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "platform/device.h"
#include "platform/fields.h"

namespace gl {

class World;

// The settings object "Device".
struct DeviceSettings {
  std::string packageId;
  // "android", "ios" or "other"; empty: what this machine is (other).
  std::string platform;
  // What a phone answers to the advertising-id request, and after how long (real time).
  bool advertisingTrackingEnabled = true;
  float advertisingAnswerSeconds = 0.2f;

  void Fields(FieldVisitor& v);
};

class DeviceSystem final : public WorldSystem {
 public:
  explicit DeviceSystem(World& world);
  ~DeviceSystem() override;
  // The device of `world`, installed on first use.
  static DeviceSystem& Of(World& world);
  std::string_view name() const override { return "device"; }

  void LateFrame(float deltaTime) override;
  void EndOfFrame() override;

  // Replaces the settings; loaded from "Device" on first use otherwise.
  void Configure(const DeviceSettings& settings);
  const DeviceSettings& settings();

  // --- facts ---
  PlatformKind platform();
  void SetPlatform(PlatformKind kind) { platformOverride_ = kind; }
  // "android", "ios" or "other"; nothing for any other text.
  static std::optional<PlatformKind> ParsePlatform(std::string_view text);
  const std::string& deviceId();
  void SetDeviceId(std::string_view id) { deviceId_ = std::string(id); }
  // Empty unless an id made for this machine could not be kept in the data directory.
  const std::string& deviceIdError() const { return deviceIdError_; }
  std::string packageId() { return settings().packageId; }
  // The region from a locale name such as "en_US.UTF-8"; empty when it names none.
  static std::string RegionOf(std::string_view locale);

  // --- clock ---
  // From now on the clock reads `utcNow` plus the real time that has passed in this world,
  // with local time `utcOffsetSeconds` ahead of UTC.
  void SetClock(const DateTime& utcNow, int64_t utcOffsetSeconds);
  void UseSystemClock() { fixedClock_.reset(); }
  DateTime UtcNow() const;
  int64_t UtcOffsetSeconds(const DateTime& utc) const;

  // --- calls on the main loop ---
  PendingCall Schedule(double realSeconds, Callback call);
  bool RequestAdvertisingId(AdvertisingIdHandler done, PendingCall& request);
  int pendingCalls() const;

  // Process-wide: the hooks each world runs after its first scene of the build list loads.
  static std::vector<void (*)()>& StartHooks();

 private:
  struct Calls;
  struct FixedClock {
    DateTime utc;
    double setAt = 0;
    int64_t offsetSeconds = 0;
  };
  const std::string& AdvertisingId();

  World& world_;
  DeviceSettings settings_;
  bool configured_ = false;
  std::optional<PlatformKind> platformOverride_;
  std::string deviceId_;
  std::string deviceIdError_;
  std::string advertisingId_;
  std::optional<FixedClock> fixedClock_;
  std::shared_ptr<Calls> calls_;
  bool hooksRun_ = false;
};

}  // namespace gl
