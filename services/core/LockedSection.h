// A boolean flag guarded by a named lock, with test-and-run operations: the busy or pending
// marker that screens and worker tasks share.
#pragma once

#include <functional>
#include <string_view>

#include "services/core/NamedLock.h"

namespace services {

class LockedSection {
 public:
  using Action = std::function<void()>;

  // An empty name fails through the strict guard (StrictGuardFailure).
  explicit LockedSection(std::string_view name) : lock_(name) {}

  [[nodiscard]] bool IsSet();
  void Set();
  void Clear();
  // When the flag is set: clears it, then runs the action with the lock still held. The action
  // must not wait for another thread that needs this section.
  void ClearThen(const Action& action);
  // When the flag is set: runs the action with the lock held; the flag stays set.
  void IfSet(const Action& action);
  // Runs the action with the lock held, whatever the flag. The action must not wait for another
  // thread that needs this section.
  void Run(const Action& action);

 private:
  NamedLock lock_;
  bool flag_ = false;  // guarded by lock_
};

}  // namespace services
