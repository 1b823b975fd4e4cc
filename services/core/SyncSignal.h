// A two-state signal (idle, entered) whose transitions happen exactly once and whose
// registrations run either wholly before or wholly after a transition.
//
// The generation and the "transition in progress" mark live in one atomic word, so claiming a
// transition, checking the generation and ending the transition with the new generation are
// each a single atomic step: two threads can never both make the same transition, and a signal
// that has just become idle again accepts the next Enter at once. Transitions are lock-free
// unless a registration is inside; then the transition takes the signal's lock (with or
// without a callback), so it waits for registrations already running and changes the
// generation before it lets go of the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

#include "services/core/NamedLock.h"

namespace services {

class SyncSignal {
 public:
  using Action = std::function<void()>;

  // An empty name fails through the strict guard (StrictGuardFailure).
  explicit SyncSignal(std::string_view name);
  SyncSignal(const SyncSignal&) = delete;
  SyncSignal& operator=(const SyncSignal&) = delete;

  [[nodiscard]] const std::string& Name() const { return lock_.Name(); }
  [[nodiscard]] std::int64_t Generation() const { return state_.load() >> 1; }
  [[nodiscard]] bool IsEntered() const { return Generation() == 1; }

  // Idle -> entered; true when this call made the transition (and ran the callback).
  bool Enter(const Action& callback = {}) { return TryTransition(0, +1, callback); }
  // Entered -> idle; true when this call made the transition (and ran the callback).
  bool Leave(const Action& callback = {}) { return TryTransition(1, -1, callback); }

  // Moves the generation from `expected` to `expected + step`, running the callback first, when
  // the generation is `expected` and no other transition is under way; otherwise returns false
  // and changes nothing. The generation changes also when the callback throws; the failure then
  // continues to the caller.
  bool TryTransition(std::int64_t expected, std::int64_t step, const Action& callback);

  // Runs the registration action under the signal's lock when the generation is `expected` and
  // no transition is under way. True means the action ran (or none was given) and any later
  // transition's callback sees its effect; false means it did not run, and the caller does
  // itself what the transition would have done.
  bool TryAddHandler(const Action& action, std::int64_t expected);
  bool IfEntered(const Action& action = {}) { return TryAddHandler(action, 1); }
  bool IfIdle(const Action& action = {}) { return TryAddHandler(action, 0); }

  // Runs an operation that takes an action (a transition, a registration) with an action that
  // stores the function's value; returns that value, or T's default when the operation did not
  // run the action.
  template <class T, class Operation>
  static T ValueOf(Operation&& operation, const std::function<T()>& function) {
    T result{};
    std::forward<Operation>(operation)([&] { result = function(); });
    return result;
  }

 private:
  // generation * 2, plus 1 while a transition is in progress.
  static constexpr std::int64_t kBusy = 1;

  NamedLock lock_;
  std::atomic<std::int64_t> state_{0};
  // Parties inside: transitions in their callback phase plus registrations in progress.
  std::atomic<std::int64_t> inside_{0};
};

}  // namespace services
