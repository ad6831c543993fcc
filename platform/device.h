#pragma once
// Device and app facts: the device's unique id, the app's package id, the platform kind, the
// advertising id, the region from the locale, and the clock (UTC and local date and time).
// Also the two platform services the publisher kit waits on: a real-time delay that resumes
// on the main loop, and a hook that runs once after the app's first scene has loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/callback.h"

namespace gl {

enum class PlatformKind { Android, IOS, Other };

// A length of time in ticks of 100 ns.
struct TimeSpan {
  int64_t ticks = 0;
  // Whole days, truncated toward zero.
  int days() const { return static_cast<int>(ticks / kTicksPerDay); }
  double totalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  static constexpr int64_t kTicksPerDay = 864'000'000'000;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A date and time in ticks of 100 ns since 0001-01-01 00:00:00 of the proleptic Gregorian
// calendar, tagged as UTC or local time.
class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  DateTime() = default;
  DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}
  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
  static DateTime FromUnixSeconds(int64_t seconds);  // UTC

  int64_t ticks() const { return ticks_; }
  DateTimeKind kind() const { return kind_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  int minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  int second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

  DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
  DateTime AddSeconds(double s) const { return AddTicks(static_cast<int64_t>(s * kTicksPerSecond)); }
  DateTime AddMinutes(double m) const { return AddTicks(static_cast<int64_t>(m * kTicksPerMinute)); }
  DateTime AddHours(double h) const { return AddTicks(static_cast<int64_t>(h * kTicksPerHour)); }
  DateTime AddDays(double d) const { return AddTicks(static_cast<int64_t>(d * kTicksPerDay)); }

  // Whole seconds since 1970-01-01 UTC (a local time is taken back to UTC first).
  int64_t ToUnixSeconds() const;
  // Conversions with the device's time-zone offset at that instant.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // The 64-bit binary form: a local time is kept as its UTC instant in the low 62 bits with
  // the top two bits 1 and 0; UTC and unspecified times keep their ticks with the kind in the
  // top two bits (01 and 00). A negative UTC tick count is stored as 2^62 plus that count.
  int64_t ToBinary() const;
  // Reads the binary form back; a local time is converted with the device's current offset.
  static DateTime FromBinary(int64_t data);

  // The platform's short date text of this date in the current locale.
  std::string ShortDateText() const;

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan{a.ticks_ - b.ticks_}; }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }

 private:
  static int64_t Clamp(int64_t t) { return t < 0 ? 0 : (t > kMaxTicks ? kMaxTicks : t); }
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// A call the platform will make later on the main loop (an advertising-id answer, a delay).
// Move-only; dropping or replacing the handle cancels the call.
class PendingCall {
 public:
  struct Owner {
    virtual ~Owner() = default;
    virtual void CancelCall(unsigned long id) = 0;
    virtual bool Pending(unsigned long id) const = 0;
  };
  PendingCall() = default;
  PendingCall(std::weak_ptr<Owner> owner, unsigned long id) : owner_(std::move(owner)), id_(id) {}
  PendingCall(PendingCall&& other) noexcept : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}
  PendingCall& operator=(PendingCall&& other) noexcept {
    if (this != &other) {
      Reset();
      owner_ = std::move(other.owner_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;
  ~PendingCall() { Reset(); }

  bool pending() const {
    auto owner = owner_.lock();
    return owner && id_ != 0 && owner->Pending(id_);
  }
  void Reset() {
    if (auto owner = owner_.lock(); owner && id_ != 0) owner->CancelCall(id_);
    owner_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<Owner> owner_;
  unsigned long id_ = 0;
};

using AdvertisingIdHandler =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)>;

struct Device {
  // A stable id of this device for this app (32 lowercase hex digits).
  static std::string deviceUniqueIdentifier();
  // The app's package identifier, such as com.example.game.
  static std::string packageId();
  static PlatformKind platform();
  // The platform's name, as messages show it ("Android", "iOS", "Linux").
  static std::string_view platformName();
  // The device region from the locale (two capital letters), empty when the locale has none.
  static std::string regionCode();

  // Asks for the advertising id; the answer arrives on the main loop in a later frame. False
  // (and no answer) on a platform without advertising ids.
  static bool RequestAdvertisingIdentifierAsync(AdvertisingIdHandler done, PendingCall& request);

  static DateTime UtcNow();
  static DateTime Now();  // local
  static int64_t UnixSeconds();
  // The local time's offset from UTC at that UTC instant, in seconds.
  static int64_t UtcOffsetSeconds(const DateTime& utc);

  // Runs `done` on the main loop once `seconds` of real time have passed.
  static PendingCall DelayRealtime(double seconds, Callback done);

  // Runs `hook` once in this run of the app, right after the objects of the first scene of the
  // build list to load have been created. Hooks are kept for the whole process.
  static void RunAfterFirstSceneLoad(void (*hook)());
};

}  // namespace gl
