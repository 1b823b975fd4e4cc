// The guards: argument and state checks that end in Guard::Fail.
//
// This is the lowest library of the project, so the numbers and units can report through it.
// Logging and reporting live in the services library above; they are reached through two
// seams installed at start-up: a log hook (every failure is logged) and a reporter per guard.
// Until they are installed a failure is only thrown (every guard throws until start-up clears
// the soft guards' throw flags).
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Receives the failure reports of one guard (the diagnostics reporter implements it).
class IFailureReporter {
 public:
  virtual ~IFailureReporter() = default;
  // Must not throw: a failure inside reporting is logged and dropped by the implementation.
  virtual void Report(std::string_view message, std::string_view eventName, const std::exception_ptr& failure,
                      const std::optional<std::string>& detail, int depth) = 0;
};

// Logs one failure event (failure, source text, level, detail). Must not throw.
using FailureLogHook = void (*)(const std::exception_ptr& failure, const std::optional<std::string>& text,
                                std::optional<int> level, const std::optional<std::string>& detail);

class Guard {
 public:
  // Makes the failure thrown or reported when a caller gives none: (message, depth).
  using FailureFactory = std::function<std::exception_ptr(const std::string& message, int depth)>;

  // Throws: the default for preconditions.
  static Guard& Strict();
  // Report only, once start-up has cleared their throw flags.
  static Guard& Soft();
  static Guard& SoftAnalysis();

  [[nodiscard]] bool ThrowFlag() const { return throw_.load(std::memory_order_acquire); }
  void SetThrowFlag(bool value) { throw_.store(value, std::memory_order_release); }

  [[nodiscard]] std::shared_ptr<IFailureReporter> Reporter() const { return reporter_.load(); }
  void SetReporter(std::shared_ptr<IFailureReporter> reporter) { reporter_.store(std::move(reporter)); }

  // Installs the hook that logs every guard failure; nullptr removes it.
  static void SetLogHook(FailureLogHook hook);
  static FailureLogHook LogHook();

  // The two event names a report goes out under, chosen by the guard's throw flag.
  static constexpr std::string_view kThrownEventName = "guard-failure";
  static constexpr std::string_view kReportedEventName = "guard-report";

  // Reports one failure: makes it when none is given (factory, depth + 1), logs it, reports it
  // when the guard has a reporter, then throws it when the throw flag is set. Returns normally
  // on a guard whose throw flag is clear.
  static void Fail(Guard& guard, std::string_view message, std::exception_ptr failure = nullptr, int depth = 1,
                   const std::optional<std::string>& detail = std::nullopt, std::optional<int> level = std::nullopt);

  // Guard::Fail, then the default value of T (only seen on a soft guard).
  template <class T>
  static T FailDefault(Guard& guard, std::string_view message, const std::optional<std::string>& detail = std::nullopt) {
    Fail(guard, message, nullptr, 1, detail);
    return T{};
  }

  // Fails when the condition is false; returns the condition.
  static bool IsTrue(Guard& guard, bool condition, std::string_view message, int depth = 0,
                     const std::optional<std::string>& detail = std::nullopt) {
    if (!condition) Fail(guard, message, nullptr, depth + 1, detail);
    return condition;
  }

  // Fails when the condition is true; returns the condition.
  static bool IsFalse(Guard& guard, bool condition, std::string_view message,
                      const std::optional<std::string>& detail = std::nullopt) {
    if (condition) Fail(guard, message, nullptr, 1, detail);
    return condition;
  }

  // Fails when the expected and the actual count differ; the message names both.
  static void CountsEqual(Guard& guard, long long expected, long long actual, std::string_view what,
                          const std::optional<std::string>& detail = std::nullopt);

 private:
  explicit Guard(FailureFactory factory) : factory_(std::move(factory)) {}

  FailureFactory factory_;
  std::atomic<std::shared_ptr<IFailureReporter>> reporter_;
  std::atomic<bool> throw_{true};
};

}  // namespace services
