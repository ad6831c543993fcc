/*
 * Tests the retention day count and the binary date encoding in which its stamp is stored. Launch
 * replaces the world with a new one over the same data directory, so the stored stamp survives as
 * it would between runs of an app while clock and time zone change. Constructing a Retention
 * writes the stamp if there is no readable one, and Day counts from it. The encoding comes first
 * because the other tests compare the stored text with it.
 */
#include "publisher/analytics/retention.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/device/device_system.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gl {
namespace {

constexpr int64_t kHour = 3600;
// This is the sign bit of the 64-bit value, so the encoding of a local time is negative when read
// as signed.
constexpr uint64_t kLocalBit = 0x8000'0000'0000'0000ULL;

struct RetentionTest : ::testing::Test {
  // The random suffix keeps runs from finding each other's stamps.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("gauntlane-retention-" + std::to_string(std::random_device{}()));
  std::unique_ptr<World> world;

  ~RetentionTest() override {
    // The world goes before the directory it stores in. The error code overload of remove_all
    // reports failure without throwing, which a destructor must not do.
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // A run of the app on the same device, with its clock at `utcNow`.
  void Launch(const DateTime& utcNow, int64_t offsetSeconds = 9 * kHour) {
    // The old world has to be gone before the new one opens the same data directory.
    world.reset();
    world = std::make_unique<World>(WorldOptions{.dataDir = dataDir, .quietLog = true});
    DeviceSystem::Of(*world).SetClock(utcNow, offsetSeconds);
  }
};

TEST_F(RetentionTest, StampEncodingRoundTripsExactly) {
  struct Case {
    const char* what;
    DateTime local;
    int64_t offset;
    int64_t storedTicks;  // the UTC instant kept in the low 62 bits
  };
  const DateTime tokyo = DateTime::FromParts(2024, 3, 10, 0, 0, 33, DateTimeKind::Local);
  const DateTime newYork = DateTime::FromParts(2023, 11, 5, 0, 0, 0, DateTimeKind::Local);
  const DateTime yearOne = DateTime::FromParts(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
  const std::vector<Case> cases = {
      {"east of Greenwich", tokyo, 9 * kHour, tokyo.ticks() - 9 * kHour * DateTime::kTicksPerSecond},
      {"west of Greenwich", newYork, -5 * kHour, newYork.ticks() + 5 * kHour * DateTime::kTicksPerSecond},
      // 00:30 local on the first day is before year one in UTC: kept as 2^62 plus the count.
      {"before year one in UTC", yearOne, kHour, (int64_t{1} << 62) - 30 * 60 * DateTime::kTicksPerSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The offset must be set first, because ToBinary and FromBinary convert with the device's
    // current time zone.
    Launch(DateTime::FromParts(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc), c.offset);
    const int64_t binary = c.local.ToBinary();
    EXPECT_EQ(static_cast<uint64_t>(binary), static_cast<uint64_t>(c.storedTicks) | kLocalBit);
    EXPECT_LT(binary, 0);
    const DateTime back = DateTime::FromBinary(binary);
    EXPECT_EQ(back.ticks(), c.local.ticks());
    EXPECT_EQ(back.kind(), DateTimeKind::Local);
  }

  // The text as stored: local midnight of 2024-01-01 on a UTC device.
  Launch(DateTime::FromParts(2024, 1, 1, 8, 0, 0, DateTimeKind::Utc), 0);
  // Midnight is 638396640000000000 ticks, and with offset 0 the UTC instant is the same. Setting
  // the top bit takes 2^63 off the signed value, giving the text below.
  EXPECT_EQ(std::to_string(DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Local).ToBinary()),
            "-8584975396854775808");
  // Read back in another time zone, the instant stays and the local time moves with it.
  Launch(DateTime::FromParts(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc), 9 * kHour);
  const int64_t stamp = tokyo.ToBinary();
  Launch(DateTime::FromParts(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc), 8 * kHour);
  // Midnight at +9 hours is 23:00 of the previous day at +8.
  EXPECT_EQ(DateTime::FromBinary(stamp).hour(), 23);
}

TEST_F(RetentionTest, FirstLaunchStampsLocalMidnightKeepingTheSecondsAndIsDayZero) {
  // 14:25:33.25 in Tokyo.
  const DateTime now = DateTime::FromParts(2024, 3, 10, 5, 25, 33, DateTimeKind::Utc).AddSeconds(0.25);
  Launch(now);
  Retention retention;
  EXPECT_EQ(retention.Day(), 0);
  const DateTime midnight = DateTime::FromParts(2024, 3, 10, 0, 0, 33, DateTimeKind::Local).AddSeconds(0.25);
  EXPECT_EQ(Store::GetString("retentionStamp"), std::to_string(midnight.ToBinary()));

  // The stamp is written once per installation.
  Launch(now.AddDays(5));
  Retention later;
  // From midnight of the 10th to 14:25 on the 15th is about 5.6 days, which counts as 5.
  EXPECT_EQ(later.Day(), 5);
  EXPECT_EQ(Store::GetString("retentionStamp"), std::to_string(midnight.ToBinary()));
}

TEST_F(RetentionTest, DayIsWholeDaysSinceTheStampTruncatedTowardZero) {
  const DateTime first = DateTime::FromParts(2024, 3, 10, 5, 25, 33, DateTimeKind::Utc);
  Launch(first);
  // Constructed for its side effect: it writes the stamp that the launches below count from.
  Retention stamped;
  // The stamp is 00:00:33 local, 15:00:33 UTC the day before.
  const DateTime stampUtc = DateTime::FromParts(2024, 3, 9, 15, 0, 33, DateTimeKind::Utc);
  struct Case {
    double hoursAfterStamp;
    int day;
  };
  // Truncation shows on the negative side: -12 hours is -0.5 days and gives 0, and -36 hours is
  // -1.5 days and gives -1. Rounding down would give -1 and -2.
  for (const Case& c : {Case{23.99, 0}, Case{24, 1}, Case{36, 1}, Case{47.9, 1}, Case{48, 2}, Case{-12, 0}, Case{-36, -1}}) {
    SCOPED_TRACE(c.hoursAfterStamp);
    Launch(stampUtc.AddHours(c.hoursAfterStamp));
    EXPECT_EQ(Retention().Day(), c.day);
  }
}

TEST_F(RetentionTest, UnreadableStampRestartsTheCountToday) {
  Launch(DateTime::FromParts(2024, 3, 10, 5, 0, 0, DateTimeKind::Utc));
  // Planted before the Retention is built, since the stamp is read on construction.
  Store::SetString("retentionStamp", "not a stamp");
  Log::SetQuiet(true);
  Log::ClearEntries();
  Retention retention;
  EXPECT_EQ(retention.Day(), 0);
  EXPECT_TRUE(Log::Contains("unreadable"));
  // The unreadable text has been replaced by today's stamp. The exact comparison works because the
  // set clock does not move in between.
  EXPECT_EQ(Store::GetString("retentionStamp"), std::to_string(Retention::GetToday(0).ToBinary()));
}

}  // namespace
}  // namespace gl
