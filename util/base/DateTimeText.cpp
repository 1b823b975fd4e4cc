// Date-times, Unix milliseconds and the time-stamp text of log and diagnostic events.
#include "util/base/DateTimeText.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace util {

// Converts between 100 ns ticks, Unix milliseconds and time-stamp text. Milliseconds bound for
// text become ticks first, so FromUnixMs rejects a count out of range before Format sees it.
// ToUnixMs makes no range check. No state is kept between calls.
std::int64_t DateTimeText::NowUnixMs() { return ToUnixMs(Now()); }

DateTime DateTimeText::Now() { return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()); }

std::int64_t DateTimeText::ToUnixMs(DateTime time) {
  // duration_cast truncates toward zero.
  return std::chrono::duration_cast<std::chrono::milliseconds>(time - kEpoch).count();
}

DateTime DateTimeText::FromUnixMs(std::int64_t ms) {
  if (ms < kMinUnixMs || ms > kMaxUnixMs) {
    throw std::out_of_range("Unix time " + std::to_string(ms) + " ms is outside " + std::to_string(kMinUnixMs) +
                            " to " + std::to_string(kMaxUnixMs) + " ms (years 0001 to 9999)");
  }
  // One millisecond is 10'000 ticks. The check above keeps the product near 2.5e18 at most, inside
  // the 64-bit range.
  return kEpoch + Ticks(ms * 10'000);
}

std::string DateTimeText::Format(DateTime time) {
  using namespace std::chrono;
  if (time < kMin || time > kMax) {
    throw std::out_of_range("date-time of " + std::to_string((time - kEpoch).count()) +
                            " ticks since 1970 is outside " + std::to_string((kMin - kEpoch).count()) + " to " +
                            std::to_string((kMax - kEpoch).count()) + " ticks (years 0001 to 9999)");
  }
  // The calendar fields come from the floor so that times before 1970 fall on the right day.
  const auto day = floor<days>(time);
  const year_month_day date(day);
  // Never negative, since day is the floor: one tick before 1970 gives 1969-12-31 and 86'399'999
  // ms, written 23:59:59.999, where ToUnixMs gives 0 for the same time.
  const auto ms = floor<milliseconds>(time - day).count();
  const auto hours = ms / 3'600'000;
  const auto minutes = ms / 60'000 % 60;
  const auto seconds = ms / 1000 % 60;
  // The range check holds the year to four digits, so the text takes 23 characters and a NUL.
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%03lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds), static_cast<long long>(ms % 1000));
  return text;
}

std::string DateTimeText::FormatUnixMs(std::int64_t ms) { return Format(FromUnixMs(ms)); }

}  // namespace util
