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

  // Milliseconds since 1970 of the current UTC time.
  static std::int64_t NowUnixMs();
  static std::int64_t ToUnixMs(DateTime time);
  static DateTime FromUnixMs(std::int64_t ms);
  // The current UTC time in ticks.
  static DateTime Now();

  // "yyyy-MM-dd HH:mm:ss.fff" (UTC, to the millisecond below): the time stamp of log events.
  static std::string Format(DateTime time);
  static std::string FormatUnixMs(std::int64_t ms);
};

}  // namespace util
