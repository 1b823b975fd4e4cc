// The process-wide notification of failures that escaped work run by the platform.
//
// Posted tasks, delayed continuations, timer ticks and main-loop items are run by the platform;
// a failure that escapes one of them must neither reach the thread's top (which would end the
// process) nor vanish. The platform hands it here. The services above install their reporter
// as the handler at start-up; until then, and whenever the handler itself fails, a last-resort
// line goes to the console (standard error).
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace platform {

class UnhandledFailure {
 public:
  // Receives the failure and a short text naming where it escaped ("task pool", "timer", ...).
  using Handler = std::function<void(const std::exception_ptr& failure, std::string_view origin)>;

  // Installs the handler; an empty handler removes it. Safe from any thread.
  static void SetHandler(Handler handler);
  [[nodiscard]] static bool HasHandler();
  // A copy of the installed handler (empty when none), so a scope can put it back.
  [[nodiscard]] static Handler CurrentHandler();

  // Hands one failure to the handler. Never throws. The last-resort line carries the failure's
  // message as services::MessageOf gives it.
  static void Raise(const std::exception_ptr& failure, std::string_view origin) noexcept;
};

}  // namespace platform
