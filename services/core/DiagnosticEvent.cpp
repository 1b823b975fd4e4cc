// The diagnostic event's JSON form and its making from a failure.
#include "services/core/DiagnosticEvent.h"

#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"

namespace services {

namespace {

// Turns a diagnostic event into JSON and builds events from caught failures. FromException fills
// an event and posts it to the log, while ToJsonLine serializes an event. The helpers here settle
// how values appear: missing texts become null, and 128-bit numbers too large for a JSON integer
// become decimal text.
util::JsonValue TextOrNull(const std::string& text) { return text.empty() ? util::JsonValue() : util::JsonValue(text); }

// Only an absent optional gives null here; one holding an empty text is written as "", unlike a
// plain empty string.
util::JsonValue TextOrNull(const std::optional<std::string>& text) {
  return text ? util::JsonValue(*text) : util::JsonValue();
}

// A 128-bit number as a JSON number when it fits 64 bits, else as its decimal text.
util::JsonValue Wide(__int128 value) {
  if (value >= INT64_MIN && value <= INT64_MAX) return static_cast<std::int64_t>(value);
  const bool negative = value < 0;
  // The cast comes before the negation because negating the lowest __int128 as a signed value
  // would overflow.
  unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
  std::string digits;
  // Digits come out lowest first, so each goes in at the front: 2^63 is one past the 64-bit range
  // and becomes "9223372036854775808".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  return negative ? "-" + digits : digits;
}

// Milliseconds as seconds with three decimals (exact in the text: 1234 ms is 1.234).
util::JsonValue Seconds(std::int64_t ms) { return static_cast<double>(ms) / 1000.0; }

}  // namespace

void to_json(util::JsonValue& json, const DiagnosticEvent& e) {
  json = util::JsonValue::object();
  json["source"] = TextOrNull(e.source);
  json["origin"] = TextOrNull(e.originTag);
  json["unixMs"] = e.unixMs ? util::JsonValue(*e.unixMs) : util::JsonValue();
  json["time"] = TextOrNull(e.dateTimeText);
  json["level"] = TextOrNull(e.levelName);
  json["reserved6"] = TextOrNull(e.reserved6);
  json["url"] = TextOrNull(e.url);
  json["reserved8"] = TextOrNull(e.reserved8);
  json["reserved9"] = TextOrNull(e.reserved9);
  json["httpStatus"] = TextOrNull(e.httpStatus);
  json["reserved11"] = TextOrNull(e.reserved11);
  json["message"] = TextOrNull(e.message);
  json["response"] = TextOrNull(e.response);
  json["exceptionMessage"] = TextOrNull(e.exceptionMessage);
  json["stackTrace"] = TextOrNull(e.exceptionStackTrace);
  // The key number is 16 plus the index, so the eight elements become reserved16 to reserved23,
  // matching the member positions in the header.
  for (std::size_t i = 0; i < e.reserved16.size(); ++i) json["reserved" + std::to_string(16 + i)] = Wide(e.reserved16[i]);
  json["reserved24"] = TextOrNull(e.reserved24);
  json["reserved25"] = TextOrNull(e.reserved25);
  json["reserved26"] = TextOrNull(e.reserved26);
  json["reserved27"] = e.reserved27;
  json["reserved28"] = TextOrNull(e.reserved28);
  json["reserved29"] = TextOrNull(e.reserved29);
  json["reserved30"] = e.reserved30;
  json["reserved31"] = Wide(e.reserved31);
  // Numbered the same way from 32: index 5 gives reserved37.
  for (std::size_t i = 0; i < e.reserved32.size(); ++i) json["reserved" + std::to_string(32 + i)] = e.reserved32[i];
  json["elapsedSeconds"] = Seconds(e.elapsedMs);
  json["memoryBytes"] = e.memoryBytes ? util::JsonValue(*e.memoryBytes) : util::JsonValue();
  json["detail"] = TextOrNull(e.detail);
}

std::string DiagnosticEvent::ToJsonLine() const { return util::JsonText::Serialize(*this); }

void DiagnosticEvent::FromException(const std::exception_ptr& failure, const std::optional<std::string>& text,
                                    std::optional<int> level, const std::optional<std::string>& detail) {
  // Checked first, since the message and stack trace below are both read from the failure.
  if (!failure) throw NullReferenceError("DiagnosticEvent::FromException needs a failure");
  DiagnosticEvent event;
  if (text) event.message = *text;
  event.exceptionMessage = MessageOf(failure);
  // A failure without a stack trace leaves this text empty, which the JSON form writes as null.
  event.exceptionStackTrace = StackTraceOf(failure).value_or(std::string());
  event.detail = detail;
  Log::Post(event, level.value_or(3));
}

}  // namespace services
