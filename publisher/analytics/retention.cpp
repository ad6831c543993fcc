/*
 * Counts the days since the player's first launch. The constructor writes the day-zero stamp if
 * the store has none, and must do so before UpdateDay reads it. Day recomputes only while the
 * count is negative, so a known count holds until UpdateDay is called again.
 */
#include "publisher/analytics/retention.h"

#include <charconv>
#include <string>

#include "platform/log.h"
#include "platform/store.h"

namespace gl {

namespace {
bool ParseStamp(const std::string& text, int64_t& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: "12x" and an empty string both fail.
  return !text.empty() && ec == std::errc() && ptr == end;
}

std::string StampText() { return std::to_string(Retention::GetToday(0).ToBinary()); }
}  // namespace

Retention::Retention() {
  day = -1;
  StampDayZero();
  UpdateDay();
}

int Retention::Day() {
  if (day < 0) UpdateDay();
  return day;
}

void Retention::StampDayZero() {
  if (!Store::HasKey(RETENTION_TIMESTAMP)) Store::SetString(RETENTION_TIMESTAMP, StampText());
}

DateTime Retention::GetToday(int hour) {
  const DateTime now = Device::Now();
  // At 14:35:20 with hour 0 this adds -14 hours and -35 minutes, giving 00:00:20.
  return now.AddHours(hour - now.hour()).AddMinutes(-now.minute());
}

void Retention::UpdateDay() {
  int64_t binary = 0;
  if (!ParseStamp(Store::GetString(RETENTION_TIMESTAMP), binary)) {
    // A damaged stamp cannot say when the player started; counting restarts today rather
    // than failing the analytics start-up on every launch.
    Log::Warning("Retention: the stored day-zero stamp is unreadable; counting from today");
    Store::SetString(RETENTION_TIMESTAMP, StampText());
    day = 0;
    return;
  }
  const DateTime stamp = DateTime::FromBinary(binary);
  // A stamp of Monday 00:00:20 read on Tuesday at 09:00 gives 1.
  day = (Device::Now() - stamp).days();
}

}  // namespace gl
