// Tests of date-time conversions and the log time stamp.
#include "util/base/DateTimeText.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "tests/support/TestSupport.h"

namespace util {
namespace {

// Checks the conversions between 100-nanosecond ticks and Unix milliseconds, and the text written
// for a time. The tables feed hand-worked pairs through one call each, and the trace names the row
// that fails. The range test takes both ends of the years 0001 to 9999, then values just past them
// and at the limits of the 64-bit integer.
TEST(DateTimeText, ConvertsTicksToUnixMillisecondsTruncatingTowardZero) {
  struct Case {
    const char* source;
    std::int64_t ticks;  // since 1970
    std::int64_t ms;
  };
  // At 10,000 ticks to the millisecond, -15,000 ticks are -1.5 ms and give -1; rounding down would
  // give -2.
  constexpr Case kCases[] = {
      {"epoch", 0, 0},
      {"one tick short of a millisecond", 9'999, 0},
      {"one millisecond", 10'000, 1},
      {"before the epoch truncates toward zero", -15'000, -1},
      {"2026-12-16 00:00:00 UTC", 17'973'792'000'000'000, 1'797'379'200'000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(DateTimeText::ToUnixMs(DateTimeText::kEpoch + Ticks(c.ticks)), c.ms);
  }
  EXPECT_EQ((DateTimeText::FromUnixMs(1) - DateTimeText::kEpoch).count(), 10'000);
  EXPECT_EQ((DateTimeText::FromUnixMs(-2) - DateTimeText::kEpoch).count(), -20'000);
}

TEST(DateTimeText, FormatsTheLogTimeStamp) {
  struct Case {
    std::int64_t ms;
    const char* text;
  };
  // The third row is one millisecond before a leap day. For -1 ms the fraction must come out as
  // 999 of the previous second, not as a negative part.
  constexpr Case kCases[] = {
      {0, "1970-01-01 00:00:00.000"},
      {1'797'379'200'123, "2026-12-16 00:00:00.123"},
      {951'782'400'000 - 1, "2000-02-28 23:59:59.999"},
      {-1, "1969-12-31 23:59:59.999"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DateTimeText::FormatUnixMs(c.ms), c.text);
  }
}

TEST(DateTimeText, TimesOutsideTheYearsOneTo9999FailNamingTheRange) {
  EXPECT_EQ(DateTimeText::FormatUnixMs(DateTimeText::kMinUnixMs), "0001-01-01 00:00:00.000");
  EXPECT_EQ(DateTimeText::FormatUnixMs(DateTimeText::kMaxUnixMs), "9999-12-31 23:59:59.999");
  EXPECT_EQ(DateTimeText::Format(DateTimeText::kMax), "9999-12-31 23:59:59.999");
  constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
  const std::string msRange = " ms is outside -62135596800000 to 253402300799999 ms (years 0001 to 9999)";
  // Multiplying the two extreme values by 10,000 would overflow 64 bits, so the range has to be
  // checked on the milliseconds, before they become ticks.
  for (const std::int64_t ms : {DateTimeText::kMinUnixMs - 1, DateTimeText::kMaxUnixMs + 1, kLowest, kHighest}) {
    SCOPED_TRACE(ms);
    testsupport::ExpectFailure<std::out_of_range>([ms] { (void)DateTimeText::FromUnixMs(ms); },
                                                  "Unix time " + std::to_string(ms) + msRange);
    testsupport::ExpectFailure<std::out_of_range>([ms] { (void)DateTimeText::FormatUnixMs(ms); },
                                                  "Unix time " + std::to_string(ms) + msRange);
  }
  // The upper limit ends in 9999 because the last millisecond, 253402300799999, still has its own
  // 10,000 ticks.
  const std::string tickRange =
      " ticks since 1970 is outside -621355968000000000 to 2534023007999999999 ticks (years 0001 to 9999)";
  for (const std::int64_t ticks : {kLowest, kHighest, (DateTimeText::kMax - DateTimeText::kEpoch).count() + 1}) {
    SCOPED_TRACE(ticks);
    testsupport::ExpectFailure<std::out_of_range>(
        [ticks] { (void)DateTimeText::Format(DateTimeText::kEpoch + Ticks(ticks)); },
        "date-time of " + std::to_string(ticks) + tickRange);
  }
}

TEST(DateTimeText, NowIsAfterThisCodeWasWritten) {
  EXPECT_GT(DateTimeText::NowUnixMs(), 1'797'379'200'000 - 86'400'000LL * 365);
}

}  // namespace
}  // namespace util
