// Calendar dates: ISO 8601 texts read and written by hand over the calendar types of <chrono>.
#include "engine/codes/calendar/CalendarDate.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "services/guard/Guard.h"
#include "util/base/TextTrim.h"

namespace engine::codes {

namespace {

using namespace std::chrono;
using util::DateTime;
using util::Ticks;

// Reads date and date-time texts into tick-based time points and writes them back. One Cursor
// passes by reference through ReadDate, ReadTime and ReadZone, each taking up where the last
// stopped, so the calls must follow the order of the text. TryParse is the tolerant reader and
// reports failure as no value; the exact parsers throw invalid_argument. Both Format functions
// build on FormatDate, which refuses years outside this range.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// A left-to-right reader of one text.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  [[nodiscard]] bool AtEnd() const { return at_ == text_.size(); }
  [[nodiscard]] std::optional<char> Peek() const {
    if (AtEnd()) return std::nullopt;
    return text_[at_];
  }
  bool Skip(char c) {
    // At the end of the text Peek is empty, which differs from any character, so this fails
    // without moving.
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // Exactly `count` ASCII digits.
  std::optional<int> Digits(int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const auto c = Peek();
      // Digits already read are not given back on failure; callers must abandon the text rather
      // than try another form from here.
      if (!c || *c < '0' || *c > '9') return std::nullopt;
      value = value * 10 + (*c - '0');
      ++at_;
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<sys_days> ReadDate(Cursor& in) {
  const auto y = in.Digits(4);
  if (!y || !in.Skip('-')) return std::nullopt;
  const auto m = in.Digits(2);
  if (!m || !in.Skip('-')) return std::nullopt;
  const auto d = in.Digits(2);
  if (!d) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  // Four digits cannot exceed 9999, so just the lower bound needs a test. ok() rejects days the
  // month does not have, such as 2023-02-30.
  if (*y < kMinYear || !date.ok()) return std::nullopt;
  return sys_days(date);
}

// HH:mm, HH:mm:ss or HH:mm:ss.f (one to seven decimals) as a time of day.
std::optional<Ticks> ReadTime(Cursor& in, bool secondsRequired, bool fractionAllowed) {
  const auto h = in.Digits(2);
  if (!h || !in.Skip(':')) return std::nullopt;
  const auto m = in.Digits(2);
  if (!m) return std::nullopt;
  int s = 0;
  Ticks fraction{0};
  if (in.Skip(':')) {
    const auto seconds = in.Digits(2);
    if (!seconds) return std::nullopt;
    s = *seconds;
    if (fractionAllowed && in.Skip('.')) {
      std::int64_t value = 0;
      int digits = 0;
      // Stops after seven decimals; an eighth digit stays unread and makes the zone reading fail,
      // so the text is refused, not rounded.
      for (auto c = in.Peek(); c && *c >= '0' && *c <= '9' && digits < 7; c = in.Peek()) {
        value = value * 10 + (*c - '0');
        ++digits;
        (void)in.Digits(1);
      }
      if (digits == 0) return std::nullopt;
      // Scales the decimals to ticks of a ten-millionth of a second: ".25" is read as 25 and
      // becomes 2500000.
      for (int i = digits; i < 7; ++i) value *= 10;
      fraction = Ticks(value);
    }
  } else if (secondsRequired) {
    return std::nullopt;
  }
  // Rejects 24:00 and a leap second written as 60.
  if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
  return duration_cast<Ticks>(hours(*h) + minutes(*m) + seconds(s)) + fraction;
}

// 'Z', 'z' or ±hh:mm (at most 14:00): the offset of the local time from UTC.
std::optional<Ticks> ReadZone(Cursor& in) {
  if (in.Skip('Z') || in.Skip('z')) return Ticks{0};
  int sign = 0;
  if (in.Skip('+')) {
    sign = 1;
  } else if (in.Skip('-')) {
    sign = -1;
  } else {
    return std::nullopt;
  }
  const auto h = in.Digits(2);
  if (!h || !in.Skip(':')) return std::nullopt;
  const auto m = in.Digits(2);
  // The total is compared in minutes, so +14:00 passes at 840 and +14:30 fails at 870.
  if (!m || *m > 59 || *h * 60 + *m > 14 * 60) return std::nullopt;
  return duration_cast<Ticks>(sign * (hours(*h) + minutes(*m)));
}

bool InYearRange(DateTime time) {
  // Rounds down, not toward zero: ticks before 1970 are negative, and truncating them would give
  // the following day.
  const year_month_day date{floor<days>(time)};
  return date.year() >= year{kMinYear} && date.year() <= year{kMaxYear};
}

[[noreturn]] void FailFormat(std::string_view text, std::string_view format) {
  throw std::invalid_argument("\"" + std::string(text) + "\" is not a date-time of the form " + std::string(format));
}

void AppendPadded(std::string& out, long long value, int width) {
  std::string digits = std::to_string(value);
  // Pads but never cuts: 7 at width 2 becomes "07", and a longer number is written whole.
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

std::string FormatDate(DateTime time) {
  // Keeps the year within the four digits written below.
  if (!InYearRange(time)) {
    throw std::out_of_range("a date-time of " + std::to_string(time.time_since_epoch().count()) +
                            " ticks lies outside the years 1 to 9999");
  }
  const year_month_day date{floor<days>(time)};
  std::string out;
  AppendPadded(out, static_cast<int>(date.year()), 4);
  out += '-';
  AppendPadded(out, static_cast<unsigned>(date.month()), 2);
  out += '-';
  AppendPadded(out, static_cast<unsigned>(date.day()), 2);
  return out;
}

// One check of RequireDateOnly.
void RequireZero(std::string_view component, long long value) {
  if (value == 0) return;
  services::Guard::Fail(services::Guard::Strict(),
                        std::string(component) + ": expected 0, actual " + std::to_string(value), nullptr, 1);
}

}  // namespace

std::optional<DateTime> CalendarDate::TryParse(std::string_view text) {
  Cursor in(util::TrimWhiteSpace(text));
  const auto date = ReadDate(in);
  if (!date) return std::nullopt;
  DateTime result{*date};
  // A date alone means midnight. Once anything follows, a separator and a time are mandatory, and
  // a zone can come only after the time.
  if (!in.AtEnd()) {
    if (!in.Skip('T') && !in.Skip('t') && !in.Skip(' ')) return std::nullopt;
    const auto time = ReadTime(in, false, true);
    if (!time) return std::nullopt;
    result += *time;
    if (!in.AtEnd()) {
      const auto offset = ReadZone(in);
      if (!offset) return std::nullopt;
      // The text gives local time, so the offset is subtracted to reach UTC: 12:00+02:00 becomes
      // 10:00. Without a zone the time is taken as written.
      result -= *offset;
    }
  }
  // The year is tested again because the offset can move the result out of range:
  // 0001-01-01T00:00+01:00 falls before year 1.
  if (!in.AtEnd() || !InYearRange(result)) return std::nullopt;
  return result;
}

DateTime CalendarDate::Parse(std::string_view text) {
  if (auto tolerant = TryParse(text)) return *tolerant;
  // A text the exact form accepts has already passed TryParse, so this call serves to throw the
  // exception naming the expected form.
  return ParseExactFirst(text);
}

DateTime CalendarDate::ParseExactFirst(std::string_view text) {
  // Read untrimmed, so surrounding white space fails here although TryParse tolerates it.
  Cursor in(text);
  const auto date = ReadDate(in);
  if (!date || !in.AtEnd()) FailFormat(text, kFirstFormat);
  return DateTime{*date};
}

DateTime CalendarDate::ParseExactSecond(std::string_view text) {
  Cursor in(text);
  const auto date = ReadDate(in);
  if (!date || !in.Skip('T')) FailFormat(text, kSecondFormat);
  const auto time = ReadTime(in, true, false);
  // ReadTime was told to refuse fractions and leaves the '.' unread, so a text with decimals fails
  // at the 'Z'.
  if (!time || !in.Skip('Z') || !in.AtEnd()) FailFormat(text, kSecondFormat);
  return DateTime{*date} + *time;
}

std::string CalendarDate::FormatFirst(DateTime time) { return FormatDate(time); }

std::string CalendarDate::FormatSecond(DateTime time) {
  std::string out = FormatDate(time);
  // Subtracting the floored day leaves a time of day that is never negative, even before 1970.
  // Fractions of a second are dropped, not rounded: 23:59:59.9 prints as 23:59:59.
  const hh_mm_ss<Ticks> clock{time - floor<days>(time)};
  // With a space and no 'Z', this output can be read back by TryParse but not by ParseExactSecond.
  out += ' ';
  AppendPadded(out, clock.hours().count(), 2);
  out += ':';
  AppendPadded(out, clock.minutes().count(), 2);
  out += ':';
  AppendPadded(out, clock.seconds().count(), 2);
  return out;
}

std::string CalendarDate::FormatNow() { return FormatSecond(util::DateTimeText::Now()); }

void CalendarDate::RequireDateOnly(DateTime time) {
  const hh_mm_ss<Ticks> clock{time - floor<days>(time)};
  RequireZero("second", clock.seconds().count());
  RequireZero("minute", clock.minutes().count());
  RequireZero("hour", clock.hours().count());
  RequireZero("millisecond", duration_cast<milliseconds>(clock.subseconds()).count());
}

// Floors to midnight of the same day, for times before 1970 as well.
DateTime CalendarDate::DatePart(DateTime time) { return DateTime{floor<days>(time)}; }

}  // namespace engine::codes
