// Dates with the offset of their clock, and their ISO 8601 text.
#include "util/core/DateWithOffset.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace util {

DateWithOffset DateWithOffset::Now() { return Local(DateTimeText::Now()); }

DateWithOffset DateWithOffset::Local(DateTime utc) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(utc - DateTimeText::kEpoch).count();
  const auto time = static_cast<time_t>(seconds);
  tm local{};
  DateWithOffset date;
  date.Utc = utc;
  // localtime_r reads the zone (TZ) the process has; without one the offset is 0.
  if (localtime_r(&time, &local) != nullptr) date.OffsetSeconds = static_cast<std::int32_t>(local.tm_gmtoff);
  return date;
}

DateWithOffset DateWithOffset::FromUnixMs(std::int64_t ms) { return DateWithOffset{DateTimeText::FromUnixMs(ms), 0}; }

std::string DateWithOffset::ToIsoText() const {
  using namespace std::chrono;
  const DateTime reading = Utc + duration_cast<Ticks>(seconds(OffsetSeconds));
  // "yyyy-MM-dd HH:mm:ss.fff", checked against the four-digit years.
  std::string text = DateTimeText::Format(reading);
  text[10] = 'T';
  const long long magnitude = std::llabs(static_cast<long long>(OffsetSeconds));
  char offset[16];
  std::snprintf(offset, sizeof offset, "%c%02lld:%02lld", OffsetSeconds < 0 ? '-' : '+', magnitude / 3600,
                magnitude / 60 % 60);
  return text + offset;
}

}  // namespace util
