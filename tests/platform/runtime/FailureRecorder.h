// Test helper: records what reaches the unhandled-failure handler while it is alive.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/UnhandledFailure.h"
#include "services/guard/Exceptions.h"

namespace platform::testkit {

// Takes over the unhandled-failure handler from construction to destruction and keeps each
// failure's origin and message as its own strings, under a lock.
class FailureRecorder {
 public:
  struct Entry {
    std::string origin;
    std::string message;
  };

  FailureRecorder() {
    UnhandledFailure::SetHandler([this](const std::exception_ptr& failure, std::string_view origin) {
      std::lock_guard hold(mutex_);
      entries_.push_back({std::string(origin), services::MessageOf(failure)});
    });
  }
  ~FailureRecorder() { UnhandledFailure::SetHandler(nullptr); }
  // The installed handler holds this object's address, so a copy would not receive anything.
  FailureRecorder(const FailureRecorder&) = delete;
  FailureRecorder& operator=(const FailureRecorder&) = delete;

  // Returns a copy, which the caller may sort or index while further failures arrive.
  std::vector<Entry> Entries() const {
    std::lock_guard hold(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;  // guards entries_
  std::vector<Entry> entries_;
};

}  // namespace platform::testkit
