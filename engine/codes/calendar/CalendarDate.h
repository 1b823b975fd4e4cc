// Calendar dates held as date-times: reading a date from text, writing it, and checking or
// forcing that a date-time has no time of day.
//
// Every result is UTC (a date-time is a count of ticks on the system clock): a text without a
// zone is taken as UTC and a text with an offset is converted to UTC, so nothing depends on the
// machine's time zone. Numbers are read and written with ASCII digits only, whatever the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/base/DateTimeText.h"

namespace engine::codes {

class CalendarDate {
 public:
  // The two exact input formats and the two output formats.
  static constexpr std::string_view kFirstFormat = "yyyy-MM-dd";
  static constexpr std::string_view kSecondFormat = "yyyy-MM-ddTHH:mm:ssZ";
  static constexpr std::string_view kThirdFormat = "yyyy-MM-dd";
  static constexpr std::string_view kFourthFormat = "yyyy-MM-dd HH:mm:ss";

  // The tolerant reading, else ParseExactFirst (whose failure it then throws). A text the
  // tolerant reading accepts is never tried against the first format.
  [[nodiscard]] static util::DateTime Parse(std::string_view text);
  // The tolerant reading, trimmed of white space: an ISO 8601 date (yyyy-MM-dd), or a date with a
  // time (separated by 'T' or one space; HH:mm, HH:mm:ss or HH:mm:ss with one to seven decimals)
  // and an optional zone ('Z' or an offset ±hh:mm up to 14:00). Absent for any other text, for a
  // day or time that does not exist (2024-02-30, 24:00) and for a result outside the years 1
  // to 9999.
  [[nodiscard]] static std::optional<util::DateTime> TryParse(std::string_view text);
  // Exactly "yyyy-MM-dd" / "yyyy-MM-ddTHH:mm:ssZ"; std::invalid_argument naming the text and the
  // format otherwise.
  [[nodiscard]] static util::DateTime ParseExactFirst(std::string_view text);
  [[nodiscard]] static util::DateTime ParseExactSecond(std::string_view text);

  // "yyyy-MM-dd" / "yyyy-MM-dd HH:mm:ss" (UTC; the time truncated to the second).
  // std::out_of_range for a time outside the years 1 to 9999.
  [[nodiscard]] static std::string FormatFirst(util::DateTime time);
  [[nodiscard]] static std::string FormatSecond(util::DateTime time);
  // FormatSecond of the current UTC time.
  [[nodiscard]] static std::string FormatNow();

  // Checks, in this order, that the second, the minute, the hour and the millisecond of the time
  // are 0; the first that is not fails through the strict guard ("second: expected 0, actual 30").
  static void RequireDateOnly(util::DateTime time);
  // Midnight (UTC) of the same day.
  [[nodiscard]] static util::DateTime DatePart(util::DateTime time);
};

}  // namespace engine::codes
