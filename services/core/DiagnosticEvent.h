// The one record every log entry travels in, and the ways it is filled from a failure.
//
// The members are in the order of the JSON object the log facility writes. Most producers fill
// only a message; web requests add the address, the status and the response; failures add the
// failure's message and stack trace. The facility (Log::Post) completes source, origin, time,
// level name, seconds since start and the memory figure. The members nothing in the system sets
// are kept so the record's shape is stable; they are written with their empty values (numbers as
// 0, texts and objects left out).
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace services {

struct DiagnosticEvent {
  std::string source;                    // 1: empty ones take Log::DefaultSource at posting
  std::string originTag;                 // 2: always Log::OriginTag at posting
  std::optional<std::int64_t> unixMs;    // 3: Unix milliseconds; absent ones take the current time
  std::string dateTimeText;              // 4: the time stamp as text, set at posting
  std::string levelName;                 // 5: empty ones take the posting level's name
  std::string reserved6;                 // 6
  std::string url;                       // 7: address of a web request
  std::string reserved8;                 // 8
  std::string reserved9;                 // 9
  std::string httpStatus;                // 10: status of a web request
  std::string reserved11;                // 11
  std::string message;                   // 12
  std::optional<std::string> response;   // 13: response body of a failed web request
  std::string exceptionMessage;          // 14
  std::string exceptionStackTrace;       // 15
  std::array<__int128, 8> reserved16{};  // 16-23: 128-bit numbers
  std::optional<std::string> reserved24; // 24
  std::optional<std::string> reserved25; // 25
  std::optional<std::string> reserved26; // 26
  std::int64_t reserved27 = 0;           // 27
  std::optional<std::string> reserved28; // 28
  std::optional<std::string> reserved29; // 29
  std::int64_t reserved30 = 0;           // 30
  __int128 reserved31 = 0;               // 31: 128-bit number
  std::array<std::int64_t, 6> reserved32{};  // 32-37
  std::int64_t elapsedMs = 0;            // 38: milliseconds since logging started; written as seconds
  std::optional<std::int64_t> memoryBytes;   // 39: resident memory of the process at posting
  std::optional<std::string> detail;     // 40: whatever the producer attaches

  // Builds an event with message = text, the failure's message and stack trace and the detail,
  // and posts it at `level` (3 when absent). A null failure throws NullReferenceError.
  static void FromException(const std::exception_ptr& failure, const std::optional<std::string>& text,
                            std::optional<int> level = std::nullopt,
                            const std::optional<std::string>& detail = std::nullopt);

  // The event's one-line JSON text, members in the order above.
  [[nodiscard]] std::string ToJsonLine() const;
};

}  // namespace services
