// The platform's device calls, answered by the current world's DeviceSystem.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/device/device_system.h"
#include "platform/device.h"

namespace gl {

namespace {
// Looks the world up on each call, so the answers follow whichever world is current. Null means no
// world, and each caller then has its own fallback.
DeviceSystem* Current() {
  World* w = World::CurrentOrNull();
  return w ? &DeviceSystem::Of(*w) : nullptr;
}
}  // namespace

std::string Device::deviceUniqueIdentifier() {
  DeviceSystem* d = Current();
  return d ? d->deviceId() : std::string();
}

std::string Device::packageId() {
  DeviceSystem* d = Current();
  return d ? d->packageId() : std::string();
}

PlatformKind Device::platform() {
  DeviceSystem* d = Current();
  return d ? d->platform() : PlatformKind::Other;
}

std::string_view Device::platformName() {
  switch (platform()) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IOS: return "iOS";
    case PlatformKind::Other: break;
  }
  return "Linux";
}

std::string Device::regionCode() {
  // The messages locale is the one the user reads the app in.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return DeviceSystem::RegionOf(value);
  return {};
}

bool Device::RequestAdvertisingIdentifierAsync(AdvertisingIdHandler done, PendingCall& request) {
  DeviceSystem* d = Current();
  // Without a world the handler is dropped uncalled and the request is left as it was.
  return d && d->RequestAdvertisingId(std::move(done), request);
}

DateTime Device::UtcNow() {
  if (DeviceSystem* d = Current()) return d->UtcNow();
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds divided by 100 give the clock's ticks, counted on from the Unix epoch.
  return DateTime(DateTime::kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100,
                  DateTimeKind::Utc);
}

// The conversion asks UtcOffsetSeconds below, so a clock fixed by SetClock supplies both the
// instant and the offset.
DateTime Device::Now() { return UtcNow().ToLocalTime(); }

int64_t Device::UnixSeconds() { return UtcNow().ToUnixSeconds(); }

int64_t Device::UtcOffsetSeconds(const DateTime& utc) {
  DeviceSystem* d = Current();
  return d ? d->UtcOffsetSeconds(utc) : 0;
}

PendingCall Device::DelayRealtime(double seconds, Callback done) {
  DeviceSystem* d = Current();
  return d ? d->Schedule(seconds, std::move(done)) : PendingCall();
}

void Device::RunAfterFirstSceneLoad(void (*hook)()) {
  auto& hooks = DeviceSystem::StartHooks();
  // Registering the same function twice still runs it once per world. No world is needed here,
  // because the list is process-wide.
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

}  // namespace gl
