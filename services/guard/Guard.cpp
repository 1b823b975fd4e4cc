// The three guards, the failure path and the non-template checks.
#include "services/guard/Guard.h"

#include <cmath>

#include "services/guard/Exceptions.h"
#include "services/guard/LogSeam.h"

namespace services {

namespace {

// Turns a failed check into a logged, reported and possibly thrown failure. The checks build a
// message and reach Fail through FailAt; Fail makes the exception when none is given, logs it,
// passes it to the guard's reporter and throws if the guard's flag says so. FailStatic serves
// callers without a guard and goes to the default reporter held here. Depth numbers travel along,
// each layer adding its own frames, so that the stack text starts at the code at fault.
SharedSlot<IFailureReporter> g_defaultReporter;

template <class FailureT>
Guard::FailureFactory FactoryOf() {
  return [](const std::string& message, int depth) { return std::make_exception_ptr(FailureT(message, depth)); };
}

// An empty detail counts as none.
std::optional<std::string> DetailOf(std::string_view detail) {
  if (detail.empty()) return std::nullopt;
  return std::string(detail);
}

// A reporter must not throw; should one do so anyway, the failure is logged and the guard's own
// outcome (throw or return) is unchanged.
[[gnu::always_inline]] inline void ReportSafely(IFailureReporter& reporter, std::string_view message, std::string_view eventName,
                  const std::exception_ptr& failure, const std::optional<std::string>& detail, int depth) noexcept {
  try {
    reporter.Report(message, eventName, failure, detail, depth);
  } catch (...) {
    LogSeam::LogFailure(std::current_exception(), std::nullopt, std::nullopt, std::nullopt);
  }
}

}  // namespace

Guard& Guard::Strict() {
  static Guard guard(FactoryOf<StrictGuardFailure>());
  return guard;
}

Guard& Guard::Soft() {
  static Guard guard(FactoryOf<SoftGuardFailure>());
  return guard;
}

// Uses the same failure type as Soft but is a separate object, so state kept in one guard does not
// affect the other.
Guard& Guard::SoftAnalysis() {
  static Guard guard(FactoryOf<SoftGuardFailure>());
  return guard;
}

std::shared_ptr<IFailureReporter> Guard::DefaultReporter() { return g_defaultReporter.Load(); }

void Guard::SetDefaultReporter(std::shared_ptr<IFailureReporter> reporter) {
  g_defaultReporter.Store(std::move(reporter));
}

void Guard::Fail(Guard& guard, std::string_view message, std::exception_ptr failure, int depth,
                 const std::optional<std::string>& detail, std::optional<int> level) {
  if (!failure) {
    // The added 1 stands for Fail's own frame. CountsEqual passes 2, giving 3: Fail, FailAt and
    // CountsEqual are dropped and the text starts at its caller.
    failure = guard.factory_(std::string(message), depth + 1);
    // Line 0 of the failure's stack is this function, so Depth() lines later its caller's fault
    // begins, whatever frames the factory added.
    try {
      std::rethrow_exception(failure);
    } catch (GuardFailure& made) {
      // The address must be taken in this function, because AnchorAt searches the stack for the
      // place Fail returns to. Failures of other types keep their stack as it is.
      made.AnchorAt(__builtin_return_address(0));
    } catch (...) {
    }
  }
  LogSeam::LogFailure(failure, std::nullopt, level, detail);
  // Read once, so the event name given to the reporter and the final outcome agree.
  const bool throwing = guard.ThrowFlag();
  if (auto reporter = guard.Reporter()) {
    ReportSafely(*reporter, message, throwing ? kThrownEventName : kReportedEventName, failure, detail, depth + 1);
  }
  if (throwing) std::rethrow_exception(failure);
}

void Guard::FailStatic(const std::exception_ptr& failure, const std::optional<std::string>& detail,
                       std::string_view eventName, int depth) noexcept {
  // The local shared_ptr keeps the reporter alive during the call even if SetDefaultReporter
  // replaces it meanwhile.
  auto reporter = DefaultReporter();
  if (!reporter) {
    LogSeam::LogFailure(std::make_exception_ptr(NullReferenceError("no default failure reporter is installed")),
                        std::nullopt, std::nullopt, std::nullopt);
    return;
  }
  ReportSafely(*reporter, {}, eventName, failure, detail, depth + 1);
}

void Guard::FailAt(Guard& guard, std::string message, int depth, std::string_view detail, std::optional<int> level) {
  Fail(guard, message, nullptr, depth, DetailOf(detail), level);
}

// Supplies the closing period too, so a format that places it last needs none: "load" gives "
// (load)." and an empty context gives ".".
std::string Guard::Suffix(std::string_view context) {
  if (context.empty()) return ".";
  std::string text = " (";
  text += context;
  text += ").";
  return text;
}

// The format's arguments are the limit, the value and the suffix, in that order. If the guard does
// not throw, the excessive value is returned unchanged, not reduced to the limit. A NaN compares
// false and passes.
double Guard::NotGreater(Guard& guard, std::string_view format, int depth, std::string_view detail,
                         std::string_view context, double limit, double value) {
  if (value > limit) {
    FailAt(guard, detail::FormatText(format, {detail::FormatNumber(limit), detail::FormatNumber(value), Suffix(context)}),
           depth + 2, detail);
  }
  return value;
}

void Guard::FailOuter(Guard& guard, std::string_view message, std::string_view detail) {
  // One more than CountsEqual passes, which also skips the function that called this one.
  FailAt(guard, std::string(message), 3, detail);
}

void Guard::FailWith(Guard& guard, const std::exception_ptr& failure) {
  // A null failure makes Fail build one from this message.
  Fail(guard, "a failure was passed on to the guard", failure, 1, std::nullopt);
}

void Guard::CountsEqual(Guard& guard, long long expected, long long actual, std::string_view what,
                        std::string_view detail) {
  // With "rows", 3 and 5 the message reads "rows: expected 3, found 5".
  if (expected == actual) return;
  std::string message(what);
  message += ": expected ";
  message += std::to_string(expected);
  message += ", found ";
  message += std::to_string(actual);
  FailAt(guard, std::move(message), 2, detail);
}

}  // namespace services
