#include <ctime>
#include <locale.h>

#include "platform/device.h"

namespace gl {

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date, and back (Hinnant's civil algorithms,
// shifted from the Unix epoch to year 1).
constexpr int64_t kDaysFromYearOneToUnixEpoch = 719162;

int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kDaysFromYearOneToUnixEpoch;
}

struct Civil {
  int year, month, day;
};

Civil CivilFromDays(int64_t daysSinceYearOne) {
  const int64_t z = daysSinceYearOne - kDaysFromYearOneToUnixEpoch + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t y = yoe + era * 400 + (m <= 2);
  return {static_cast<int>(y), m, d};
}

constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ULL;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ULL;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
constexpr int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFLL;

// The user's date conventions, from the locale environment; the C locale when none is set
// up on this machine.
locale_t TimeLocale() {
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!l) l = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    return l;
  }();
  return locale;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  const int64_t days = DaysFromCivil(year, month, day);
  return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond,
                  kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

int DateTime::year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ != DateTimeKind::Local) return DateTime(ticks_, DateTimeKind::Utc);
  // The offset of the UTC instant near this local time; good to the hour of a DST change.
  const DateTime guess(ticks_, DateTimeKind::Utc);
  const int64_t offset = Device::UtcOffsetSeconds(guess);
  const DateTime first(ticks_ - offset * kTicksPerSecond, DateTimeKind::Utc);
  return DateTime(ticks_ - Device::UtcOffsetSeconds(first) * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + Device::UtcOffsetSeconds(*this) * kTicksPerSecond, DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
  const int64_t utc = ToUniversalTime().ticks_ - kUnixEpochTicks;
  // Floor, so that a time before 1970 still lands on its own second.
  return utc >= 0 ? utc / kTicksPerSecond : -((-utc + kTicksPerSecond - 1) / kTicksPerSecond);
}

int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    // The UTC instant of this local time, made positive within 62 bits.
    const int64_t offsetTicks = Device::UtcOffsetSeconds(ToUniversalTime()) * kTicksPerSecond;
    int64_t ticks = ticks_ - offsetTicks;
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kKindLocal);
  }
  const uint64_t kind = kind_ == DateTimeKind::Utc ? kKindUtc : 0;
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kind);
}

DateTime DateTime::FromBinary(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  if ((bits & kKindMask) == kKindLocal) {
    int64_t ticks = data & kTicksMask;
    // A stored negative instant (a local time just after year 1 east of Greenwich).
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    const int64_t offset = Device::UtcOffsetSeconds(Device::UtcNow());
    return DateTime(ticks + offset * kTicksPerSecond, DateTimeKind::Local);
  }
  const DateTimeKind kind = (bits & kKindMask) == kKindUtc ? DateTimeKind::Utc : DateTimeKind::Unspecified;
  return DateTime(data & kTicksMask, kind);
}

std::string DateTime::ShortDateText() const {
  std::tm tm{};
  tm.tm_year = year() - 1900;
  tm.tm_mon = month() - 1;
  tm.tm_mday = day();
  tm.tm_wday = static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
  char text[64];
  const locale_t locale = TimeLocale();
  const std::size_t n = locale ? strftime_l(text, sizeof text, "%x", &tm, locale) : std::strftime(text, sizeof text, "%x", &tm);
  return std::string(text, n);
}

}  // namespace gl
