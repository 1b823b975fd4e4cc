// Date-times, Unix milliseconds and the time-stamp text of log and diagnostic events.
//
// A date-time is a count of 100 ns ticks on the system clock (UTC); the conversions work on the
// tick counts and truncate toward zero, so a time before 1970 gives a negative count rounded
// toward the epoch.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace util {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

class DateTimeText {
 public:
  // 1970-01-01 00:00:00.
  static constexpr DateTime kEpoch{};
  // The times that are converted from milliseconds and written: the years of a four-digit time
  // stamp, 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999 UTC. Far inside the tick count's
  // own range (about 29 000 years either side of 1970), so no conversion can overflow.
  static constexpr std::int64_t kMinUnixMs = -62'135'596'800'000;
  static constexpr std::int64_t kMaxUnixMs = 253'402'300'799'999;
  static constexpr DateTime kMin = kEpoch + Ticks(kMinUnixMs * 10'000);
  static constexpr DateTime kMax = kEpoch + Ticks(kMaxUnixMs * 10'000 + 9'999);

  // Milliseconds since 1970 of the current UTC time.
  static std::int64_t NowUnixMs();
  static std::int64_t ToUnixMs(DateTime time);
  // std::out_of_range naming the value and the range when ms is outside kMinUnixMs..kMaxUnixMs.
  static DateTime FromUnixMs(std::int64_t ms);
  // The current UTC time in ticks.
  static DateTime Now();

  // "yyyy-MM-dd HH:mm:ss.fff" (UTC, to the millisecond below): the time stamp of log events.
  // std::out_of_range naming the value and the range when the time is outside kMin..kMax.
  static std::string Format(DateTime time);
  static std::string FormatUnixMs(std::int64_t ms);
};

}  // namespace util
