#pragma once
// The player's retention day: whole days since local midnight of the first launch day,
// counted from a stamp written to the store on the first launch.
#include <string_view>

#include "platform/device.h"
#include "stage/progress_keys.h"

namespace gl {

class Retention {
 public:
  static constexpr std::string_view RETENTION_TIMESTAMP = ProgressKeys::kRetentionStamp.name;

  int day = -1;

  Retention();

  // `day`, computed first while it is below 0.
  int Day();
  void StampDayZero();
  void UpdateDay();
  // Today at `hour`:00 local time, keeping now's seconds.
  static DateTime GetToday(int hour);
};

}  // namespace gl
