/*
 * Tells the app which device and platform it runs on, what time it is, and runs callbacks after a
 * real-time delay. Facts are worked out on first request and then kept, and a value set by hand
 * comes before the loaded or derived one. Delayed callbacks wait in one shared list: Schedule adds
 * to it, LateFrame runs what the world's real time has reached, and the advertising-id answer
 * travels the same way. EndOfFrame waits for a scene with a build index and then runs the start
 * hooks once per world.
 */
#include "engine/device/device_system.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/device/machine_id.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace gl {

namespace {
constexpr const char* kAdvertisingIdFile = "advertising-id";
// Frame times are sums of many steps; this absorbs their rounding.
constexpr double kTimeSlack = 1e-7;

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A random id in the usual 8-4-4-4-12 form, as phones show their advertising ids.
std::string NewAdvertisingId() {
  // Digits 12 and 16 of the 32 are skipped and replaced by a fixed 4 and a, the version and
  // variant marks of a random UUID. With four hyphens the result is 36 characters, the length
  // AdvertisingId accepts from its file.
  const std::string hex = MachineId::Generate();
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-4" + hex.substr(13, 3) + "-a" + hex.substr(17, 3) + "-" +
         hex.substr(20, 12);
}
}  // namespace

struct DeviceSystem::Calls final : PendingCall::Owner {
  struct Call {
    unsigned long id = 0;
    double dueAt = 0;
    Callback call;
    bool dead = false;
  };
  std::vector<Call> list;
  unsigned long nextId = 1;

  Calls() { list.reserve(16); }
  // Only marks the entry. A callback may cancel another call while RunDue is walking the list, and
  // erasing here would shift the entries under its index.
  void CancelCall(unsigned long id) override {
    for (Call& c : list)
      if (c.id == id) c.dead = true;
  }
  bool Pending(unsigned long id) const override {
    return std::any_of(list.begin(), list.end(), [id](const Call& c) { return c.id == id && !c.dead; });
  }
  void RunDue(double now) {
    // Calls added while running are due in a later frame at the earliest.
    const std::size_t n = list.size();
    // Goes by index because a callback may call Schedule, and growing the vector would invalidate
    // iterators. Due calls run in the order they were added, not by due time.
    for (std::size_t i = 0; i < n; ++i) {
      if (list[i].dead || list[i].dueAt > now + kTimeSlack) continue;
      // Marked before the call, so Pending is already false inside the callback. The callback is
      // moved out first because the list may reallocate while it runs.
      list[i].dead = true;
      Callback call = std::move(list[i].call);
      if (call) call();
    }
    std::erase_if(list, [](const Call& c) { return c.dead; });
  }
};

void DeviceSettings::Fields(FieldVisitor& v) {
  Field(v, "packageId", packageId);
  Field(v, "platform", platform);
  Field(v, "advertisingTrackingEnabled", advertisingTrackingEnabled);
  Field(v, "advertisingAnswerSeconds", advertisingAnswerSeconds);
}

DeviceSystem::DeviceSystem(World& world) : world_(world), calls_(std::make_shared<Calls>()) {}
DeviceSystem::~DeviceSystem() = default;

DeviceSystem& DeviceSystem::Of(World& world) {
  if (DeviceSystem* d = world.System<DeviceSystem>()) return *d;
  return world.AddSystem(std::make_unique<DeviceSystem>(world));
}

// A function-local static is built on first use, so hooks can be added during static
// initialisation of other files, whatever their order.
std::vector<void (*)()>& DeviceSystem::StartHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

void DeviceSystem::Configure(const DeviceSettings& settings) {
  settings_ = settings;
  configured_ = true;
}

const DeviceSettings& DeviceSystem::settings() {
  if (!configured_) {
    // Set before loading, so a failed load is not tried again and the defaults stay. Loading into
    // a separate object keeps a half-read one out of settings_.
    configured_ = true;
    DeviceSettings loaded;
    if (Resources::LoadSettings("Device", loaded)) settings_ = loaded;
  }
  return settings_;
}

std::optional<PlatformKind> DeviceSystem::ParsePlatform(std::string_view text) {
  const std::string lower = LowerAscii(text);
  if (lower == "android") return PlatformKind::Android;
  if (lower == "ios") return PlatformKind::IOS;
  if (lower == "other") return PlatformKind::Other;
  return std::nullopt;
}

PlatformKind DeviceSystem::platform() {
  if (platformOverride_) return *platformOverride_;
  const std::string& setting = settings().platform;
  if (setting.empty()) return PlatformKind::Other;
  if (auto kind = ParsePlatform(setting)) return *kind;
  Log::Warning("device: the platform setting is not android, ios or other; running as other");
  // Kept as the override so that the warning is logged once, not at each query.
  platformOverride_ = PlatformKind::Other;
  return PlatformKind::Other;
}

// The package id is hashed in on the first call and the result kept, so the settings must be in
// place by then.
const std::string& DeviceSystem::deviceId() {
  if (deviceId_.empty()) {
    const std::string machine = MachineId::Read(world_.options().dataDir, &deviceIdError_);
    if (!machine.empty()) deviceId_ = MachineId::AppSpecific(machine, packageId());
  }
  return deviceId_;
}

// "pt_br.UTF-8" is cut to "pt_br" and gives "BR". "C" has no territory and "es_419" has one of
// three characters, so both give an empty string.
std::string DeviceSystem::RegionOf(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  const std::size_t end = locale.find_first_of(".@");
  if (end != std::string_view::npos) locale = locale.substr(0, end);
  const std::size_t sep = locale.find('_');
  if (sep == std::string_view::npos) return {};
  const std::string_view region = locale.substr(sep + 1);
  if (region.size() != 2) return {};
  std::string out;
  for (char c : region) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return {};
    out.push_back(c);
  }
  return out;
}

void DeviceSystem::SetClock(const DateTime& utcNow, int64_t utcOffsetSeconds) {
  // The ticks are taken as UTC whatever kind the argument carries. Set at real time 5 and read at
  // 8, the clock shows three seconds more.
  fixedClock_ = FixedClock{DateTime(utcNow.ticks(), DateTimeKind::Utc), world_.realtime(), utcOffsetSeconds};
}

DateTime DeviceSystem::UtcNow() const {
  if (fixedClock_) return fixedClock_->utc.AddSeconds(world_.realtime() - fixedClock_->setAt);
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, so one second counts 10,000,000.
  const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

// A set clock has one offset for all dates. Otherwise the offset is the one in force at that
// instant, daylight saving included, or 0 if the conversion fails.
int64_t DeviceSystem::UtcOffsetSeconds(const DateTime& utc) const {
  if (fixedClock_) return fixedClock_->offsetSeconds;
  const std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

// A negative delay counts as zero, but even then the callback waits for a RunDue pass and never
// runs inside this call.
PendingCall DeviceSystem::Schedule(double realSeconds, Callback call) {
  const unsigned long id = calls_->nextId++;
  calls_->list.push_back(Calls::Call{id, world_.realtime() + std::max(0.0, realSeconds), std::move(call), false});
  return PendingCall(calls_, id);
}

int DeviceSystem::pendingCalls() const {
  return static_cast<int>(std::count_if(calls_->list.begin(), calls_->list.end(), [](const Calls::Call& c) { return !c.dead; }));
}

const std::string& DeviceSystem::AdvertisingId() {
  if (!advertisingId_.empty()) return advertisingId_;
  // Like a phone's, the id is kept until the user resets it (here: deletes the file).
  const std::filesystem::path file = world_.options().dataDir / kAdvertisingIdFile;
  std::ifstream in(file);
  std::string line;
  if (in && std::getline(in, line) && line.size() == 36) {
    advertisingId_ = line;
  } else {
    advertisingId_ = NewAdvertisingId();
    std::ofstream out(file, std::ios::trunc);
    out << advertisingId_ << '\n';
  }
  return advertisingId_;
}

// False means that nothing was scheduled: `done` will not be called and `request` is untouched.
// Otherwise the id and tracking flag are fixed now, so later settings changes do not alter the
// answer.
bool DeviceSystem::RequestAdvertisingId(AdvertisingIdHandler done, PendingCall& request) {
  if (platform() == PlatformKind::Other) return false;
  const bool tracking = settings().advertisingTrackingEnabled;
  // Phones with limited ad tracking answer with no id.
  const std::string id = tracking ? AdvertisingId() : std::string();
  request = Schedule(settings().advertisingAnswerSeconds, [done = std::move(done), id, tracking] {
    if (done) done(id, tracking, tracking ? std::string() : std::string("Ad tracking is limited on this device."));
  });
  return true;
}

void DeviceSystem::LateFrame(float) { calls_->RunDue(world_.realtime()); }

void DeviceSystem::EndOfFrame() {
  if (hooksRun_ || world_.activeScene().buildIndex() < 0) return;
  // Set before the loop so the hooks cannot start twice. A hook must not add to StartHooks, as
  // that could invalidate this iteration.
  hooksRun_ = true;
  for (void (*hook)() : StartHooks()) hook();
}

}  // namespace gl
