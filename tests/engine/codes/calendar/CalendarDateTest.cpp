// Calendar dates: UTC results whatever the machine's time zone and locale.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/codes/calendar/CalendarDate.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using namespace std::chrono;
using testsupport::ExpectFailure;
using util::DateTime;

// Builds an expected value from calendar fields alone. The date becomes a count of days from 1970
// without asking the machine's time zone, so the expectations hold under whatever TZ a test sets.
// The time parts are added as plain durations and are not range-checked.
DateTime Utc(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0, int ms = 0) {
  return DateTime{sys_days{year{y} / month{m} / day{d}}} + hours(h) + minutes(min) + seconds(s) + milliseconds(ms);
}

TEST(CalendarDate, ReadsIsoDatesAndDateTimesAsUtc) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  // The offset is subtracted to reach UTC: 12:30 at +02:00 is 10:30, 12:30 at -05:30 is 18:00, and
  // 23:30 at -01:00 crosses into 1 March at 00:30. Text that is malformed or names an impossible
  // day gives nullopt, not a nearby date.
  const Case cases[] = {
      {"2024-02-29", Utc(2024, 2, 29)},
      {" 2024-02-29 ", Utc(2024, 2, 29)},
      {"2024-02-29T12:30:00+02:00", Utc(2024, 2, 29, 10, 30)},
      {"2024-02-29T12:30:00-05:30", Utc(2024, 2, 29, 18, 0)},
      {"2024-02-29T12:30:00Z", Utc(2024, 2, 29, 12, 30)},
      {"2024-02-29T12:30:00", Utc(2024, 2, 29, 12, 30)},  // no zone: UTC
      {"2024-02-29 12:30", Utc(2024, 2, 29, 12, 30)},
      {"2024-02-29T12:30:15.25Z", Utc(2024, 2, 29, 12, 30, 15, 250)},
      {"2024-02-29T23:30:00-01:00", Utc(2024, 3, 1, 0, 30)},
      {"2024-02-30", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"2024-02-29T24:00:00", std::nullopt},
      {"2024-02-29T12:30:00+15:00", std::nullopt},
      {"2024-2-29", std::nullopt},
      {"29.02.2024", std::nullopt},
      {"2024-02-29T12:30:00.Z", std::nullopt},
      {"0000-12-31", std::nullopt},
      {"0001-01-01T00:30:00+01:00", std::nullopt},  // before the year 1 in UTC
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalendarDate::TryParse(c.text), c.expected);
  }
  EXPECT_EQ(CalendarDate::Parse("2024-02-29T12:30:00+02:00"), Utc(2024, 2, 29, 10, 30));
  // Parse throws where TryParse gives nullopt, and the message quotes the rejected text.
  ExpectFailure<std::invalid_argument>([] { (void)CalendarDate::Parse("2024-02-30"); },
                                       "\"2024-02-30\" is not a date-time of the form yyyy-MM-dd");
}

TEST(CalendarDate, ExactFormatsAcceptTheirFormOnly) {
  EXPECT_EQ(CalendarDate::ParseExactFirst("2024-02-29"), Utc(2024, 2, 29));
  EXPECT_EQ(CalendarDate::ParseExactSecond("2024-02-29T12:30:05Z"), Utc(2024, 2, 29, 12, 30, 5));
  // The exact form takes no surrounding blanks and no time part, although TryParse accepts "
  // 2024-02-29 ".
  for (const char* text : {" 2024-02-29", "2024-02-29T00:00:00Z", "2024-02-30"}) {
    ExpectFailure<std::invalid_argument>([&] { (void)CalendarDate::ParseExactFirst(text); },
                                         "\"" + std::string(text) + "\" is not a date-time of the form yyyy-MM-dd");
  }
  // Seconds, the T and a literal Z are all required; even +00:00, which names the same instant as
  // Z, is refused.
  for (const char* text : {"2024-02-29", "2024-02-29T12:30Z", "2024-02-29T12:30:05", "2024-02-29T12:30:05+00:00",
                           "2024-02-29 12:30:05Z"}) {
    ExpectFailure<std::invalid_argument>(
        [&] { (void)CalendarDate::ParseExactSecond(text); },
        "\"" + std::string(text) + "\" is not a date-time of the form yyyy-MM-ddTHH:mm:ssZ");
  }
}

TEST(CalendarDate, WritesDatesAndDateTimes) {
  // Fractions are cut off, not rounded: one millisecond before midnight must still print the 29th.
  EXPECT_EQ(CalendarDate::FormatFirst(Utc(2024, 2, 29, 23, 59, 59, 999)), "2024-02-29");
  EXPECT_EQ(CalendarDate::FormatSecond(Utc(2024, 2, 29, 7, 5, 9, 999)), "2024-02-29 07:05:09");
  EXPECT_EQ(CalendarDate::FormatSecond(Utc(1, 1, 1)), "0001-01-01 00:00:00");
  // This instant is one hour before the epoch, so its count is negative; rounding towards zero
  // would print 1970-01-01.
  EXPECT_EQ(CalendarDate::FormatFirst(Utc(1969, 12, 31, 23)), "1969-12-31");
  // The written form carries no zone, so the round trip relies on Parse reading such text as UTC.
  EXPECT_EQ(CalendarDate::Parse(CalendarDate::FormatSecond(Utc(2030, 6, 1, 8, 9, 10))), Utc(2030, 6, 1, 8, 9, 10));
  EXPECT_THROW((void)CalendarDate::FormatFirst(Utc(10000, 1, 1)), std::out_of_range);
  const std::string now = CalendarDate::FormatNow();
  // The clock's value cannot be predicted, so only the shape is checked: 10 characters of date, a
  // space and 8 of time make 19.
  EXPECT_EQ(now.size(), 19u);
  EXPECT_TRUE(CalendarDate::TryParse(now).has_value()) << now;
}

TEST(CalendarDate, RequireDateOnlyNamesTheFirstComponentThatIsNotZero) {
  struct Case {
    DateTime time;
    const char* message;
  };
  // Seconds are reported before minutes and minutes before hours: 03:05:07 fails on the 7 seconds,
  // not on the 3 hours.
  const Case cases[] = {
      {Utc(2024, 2, 29, 0, 0, 30), "second: expected 0, actual 30"},
      {Utc(2024, 2, 29, 0, 5, 0), "minute: expected 0, actual 5"},
      {Utc(2024, 2, 29, 3, 5, 7), "second: expected 0, actual 7"},
      {Utc(2024, 2, 29, 13), "hour: expected 0, actual 13"},
      {Utc(2024, 2, 29, 0, 0, 0, 250), "millisecond: expected 0, actual 250"},
      {Utc(1969, 12, 31, 23, 59), "minute: expected 0, actual 59"},  // before 1970 too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ExpectFailure<services::StrictGuardFailure>([&] { CalendarDate::RequireDateOnly(c.time); }, c.message);
  }
  EXPECT_NO_THROW(CalendarDate::RequireDateOnly(Utc(2024, 2, 29)));
}

TEST(CalendarDate, DatePartIsMidnightOfTheSameDay) {
  const DateTime lateEvening = Utc(2024, 2, 29, 23, 59, 59, 999);
  const DateTime midnight = CalendarDate::DatePart(lateEvening);
  EXPECT_EQ(midnight, Utc(2024, 2, 29));
  EXPECT_NO_THROW(CalendarDate::RequireDateOnly(midnight));
  // The time is 18 hours before the epoch, so the day must be found by rounding down; rounding
  // towards zero would give 1 January 1970.
  EXPECT_EQ(CalendarDate::DatePart(Utc(1969, 12, 31, 6)), Utc(1969, 12, 31));
}

TEST(CalendarDate, ResultsDoNotChangeWithTheTimeZoneOrLocale) {
  const char* previousZone = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned. The pointer itself is
  // used later only to tell an unset TZ from an empty one.
  const std::string savedZone = previousZone != nullptr ? previousZone : "";
  const std::string previousLocale = std::setlocale(LC_ALL, nullptr);
  // POSIX zone texts count hours west of Greenwich, so EST5EDT lies behind UTC and JST-9 ahead of
  // it. With zones on both sides, a slip into local time would move a date in one direction or the
  // other.
  for (const char* zone : {"UTC0", "EST5EDT", "JST-9", "NZST-12NZDT"}) {
    SCOPED_TRACE(zone);
    ::setenv("TZ", zone, 1);
    ::tzset();
    (void)std::setlocale(LC_ALL, "de_DE.UTF-8");  // where installed
    // These checks use EXPECT, since the early return of a failed ASSERT would skip the restoring
    // code after the loop.
    EXPECT_EQ(CalendarDate::Parse("2024-02-29"), Utc(2024, 2, 29));
    EXPECT_EQ(CalendarDate::Parse("2024-02-29T12:30:00+02:00"), Utc(2024, 2, 29, 10, 30));
    EXPECT_EQ(CalendarDate::FormatSecond(Utc(2024, 7, 1, 12)), "2024-07-01 12:00:00");
    EXPECT_EQ(CalendarDate::DatePart(Utc(2024, 7, 1, 23, 30)), Utc(2024, 7, 1));
  }
  if (previousZone != nullptr) {
    ::setenv("TZ", savedZone.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  (void)std::setlocale(LC_ALL, previousLocale.c_str());
}

}  // namespace
}  // namespace engine::codes
