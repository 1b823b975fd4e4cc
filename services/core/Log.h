// The process-wide log facility: events at four levels written as JSON lines.
//
// An event at or above the minimum level is completed (source, origin, time, level name, seconds
// since start, memory figure), written as one JSON line to standard output (levels up to 1) or
// standard error (2 and up), each line whole, and handed to the subscriber. Posting never throws:
// a failure while serialising, writing or in the subscriber ends in a last-resort line on the
// console, so a guard's failure path can always log.
//
// The settings are read by every posting thread. The texts and the subscriber are published as
// whole immutable objects (a shared pointer swapped under a short lock), the optional minimum
// level as one atomic 64-bit word read without a lock, so a reader sees an old or a new setting,
// never half of one.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/core/DiagnosticEvent.h"

namespace services {

class Log {
 public:
  using LineSubscriber = std::function<void(std::string_view line)>;

  // ---- Settings (all empty until set).
  // Source of events that carry none.
  static std::string DefaultSource();
  static void SetDefaultSource(std::string_view source);
  // Written into the origin tag of every event.
  static std::string OriginTag();
  static void SetOriginTag(std::string_view tag);
  // The minimum level; absent means 1.
  static std::optional<int> MinimumLevelSetting();
  static void SetMinimumLevelSetting(std::optional<int> level);
  // Receives every written line on the posting thread; empty for none.
  static LineSubscriber Subscriber();
  static void SetOutput(LineSubscriber subscriber);

  static int MinimumLevel();
  static bool IsEnabled(int level);
  // The name an event posted at this level gets when it has none.
  static std::string LevelName(int level);

  // ---- Posting.
  static void Level0(std::string_view message) noexcept { Write(message, 0); }
  static void Level1(std::string_view message) noexcept { Write(message, 1); }
  static void Level2(std::string_view message) noexcept { Write(message, 2); }
  static void Level3(std::string_view message) noexcept { Write(message, 3); }
  // Posts a copy of the base event (an empty one when none) with the message set.
  static void Write(std::string_view message, int level) noexcept;
  static void Write(std::string_view message, int level, const DiagnosticEvent& base) noexcept;
  static void Level0Event(const DiagnosticEvent& event) noexcept { Post(event, 0); }
  static void Level1Event(const DiagnosticEvent& event) noexcept { Post(event, 1); }
  static void Level2Event(const DiagnosticEvent& event) noexcept { Post(event, 2); }
  static void Level3Event(const DiagnosticEvent& event) noexcept { Post(event, 3); }

  // The central operation: nothing at all below the minimum level; otherwise completes a copy,
  // writes its line and calls the subscriber. Never throws.
  static void Post(const DiagnosticEvent& event, int level) noexcept;

  // A failure's message and stack trace at level 1; with a text as message at level 2; and the
  // level-2 form without a text. A null failure throws NullReferenceError.
  static void ExceptionAtLevel1(const std::exception_ptr& failure);
  static void ExceptionAtLevel2(const std::exception_ptr& failure, std::string_view text);
  static void LogException(const std::exception_ptr& failure);

  // Makes the platform's unhandled-failure notification log each failure at level 3.
  static void CatchUnhandled();
};

}  // namespace services
