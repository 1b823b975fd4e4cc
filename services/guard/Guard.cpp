#include "services/guard/Guard.h"

#include "services/guard/Exceptions.h"

namespace services {

namespace {

std::atomic<FailureLogHook> g_logHook{nullptr};

template <class FailureT>
Guard::FailureFactory FactoryOf() {
  return [](const std::string& message, int depth) { return std::make_exception_ptr(FailureT(message, depth)); };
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

Guard& Guard::SoftAnalysis() {
  static Guard guard(FactoryOf<SoftGuardFailure>());
  return guard;
}

void Guard::SetLogHook(FailureLogHook hook) { g_logHook.store(hook, std::memory_order_release); }

FailureLogHook Guard::LogHook() { return g_logHook.load(std::memory_order_acquire); }

void Guard::Fail(Guard& guard, std::string_view message, std::exception_ptr failure, int depth,
                 const std::optional<std::string>& detail, std::optional<int> level) {
  if (!failure) failure = guard.factory_(std::string(message), depth + 1);
  if (auto hook = LogHook()) hook(failure, std::nullopt, level.has_value() ? level : std::optional<int>(3), detail);
  const bool throwing = guard.ThrowFlag();
  if (auto reporter = guard.Reporter()) {
    reporter->Report(message, throwing ? kThrownEventName : kReportedEventName, failure, detail, depth + 1);
  }
  if (throwing) std::rethrow_exception(failure);
}

void Guard::CountsEqual(Guard& guard, long long expected, long long actual, std::string_view what,
                        const std::optional<std::string>& detail) {
  if (expected == actual) return;
  std::string message(what);
  message += ": expected ";
  message += std::to_string(expected);
  message += ", found ";
  message += std::to_string(actual);
  Fail(guard, message, nullptr, 1, detail);
}

}  // namespace services
