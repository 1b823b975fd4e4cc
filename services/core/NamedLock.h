// A re-entrant lock that carries a name for diagnostics and runs a callback while held.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "services/guard/Exceptions.h"
#include "services/guard/TypeTraits.h"

namespace services {

class NamedLock {
 public:
  // An empty name fails through the strict guard (StrictGuardFailure).
  explicit NamedLock(std::string_view name);
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }

  // Runs the action (or function, returning its value) with the lock held; the lock is released
  // also when it throws, and the failure continues to the caller. Calls may nest on one thread.
  // An empty std::function is a NullReferenceError, thrown before the lock is taken.
  template <class F>
  decltype(auto) Run(F&& action) {
    if constexpr (IsStdFunction<std::remove_cvref_t<F>>::value) {
      if (!action) throw NullReferenceError("the action run under lock '" + name_ + "' is empty");
    }
    std::lock_guard hold(mutex_);
    return std::forward<F>(action)();
  }

  // Name, separator and the object's hash code in decimal.
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] std::size_t GetHashCode() const;

  // The name check of every named primitive: an empty name fails through the strict guard,
  // with `detail` naming the primitive.
  static void CheckName(std::string_view name, std::string_view detail);

 private:
  const std::string name_;
  std::recursive_mutex mutex_;  // the monitor itself
};

}  // namespace services
