// The log seam: how the lowest layers write log entries before the log facility above them exists.
//
// The guard and the text helpers sit below the services library that owns the log facility, so
// they cannot call it. They write through two hooks here instead, which the services library
// installs at start-up. Until then an entry is dropped: nothing below the facility may fail
// because logging is not wired yet.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class LogSeam {
 public:
  // Logs one failure event (failure, source text, level, detail); absent level means 3. Must not
  // throw.
  using FailureHook = void (*)(const std::exception_ptr& failure, const std::optional<std::string>& text,
                               std::optional<int> level, const std::optional<std::string>& detail);
  // Logs one message at a level. Must not throw.
  using MessageHook = void (*)(int level, std::string_view message);

  // Installs both hooks; nullptr removes one.
  static void Install(FailureHook failureHook, MessageHook messageHook);
  // The installed hooks (nullptr when none), so a scope can put them back.
  [[nodiscard]] static FailureHook InstalledFailureHook();
  [[nodiscard]] static MessageHook InstalledMessageHook();

  static void LogFailure(const std::exception_ptr& failure, const std::optional<std::string>& text,
                         std::optional<int> level, const std::optional<std::string>& detail) noexcept;
  static void LogMessage(int level, std::string_view message) noexcept;
};

}  // namespace services
