// A point in time with the offset of the clock it was read on: what usage records carry as a date.
//
// The instant is held in UTC ticks (util::DateTime); the offset only says how far the local
// clock of the reading stood from UTC (positive east of Greenwich). The zero value, year 0001 at
// offset 0, stands for "no date".
#pragma once

#include <cstdint>
#include <string>

#include "util/base/DateTimeText.h"

namespace util {

struct DateWithOffset {
  DateTime Utc = DateTimeText::kMin;
  std::int32_t OffsetSeconds = 0;

  // The current time with the offset of the process's local time zone.
  [[nodiscard]] static DateWithOffset Now();
  // The time with the offset that the process's local time zone has at that time.
  [[nodiscard]] static DateWithOffset Local(DateTime utc);
  // The time at offset 0; std::out_of_range outside the years 0001 to 9999 (DateTimeText::FromUnixMs).
  [[nodiscard]] static DateWithOffset FromUnixMs(std::int64_t ms);

  // Milliseconds since 1970 of the instant, truncated toward zero.
  [[nodiscard]] std::int64_t UnixMs() const { return DateTimeText::ToUnixMs(Utc); }

  // ISO 8601 of the local clock reading with its offset, to the millisecond:
  // "2024-03-05T14:30:00.250+05:30". std::out_of_range when the local reading falls outside the
  // years 0001 to 9999.
  [[nodiscard]] std::string ToIsoText() const;

  friend bool operator==(const DateWithOffset&, const DateWithOffset&) = default;
};

}  // namespace util
