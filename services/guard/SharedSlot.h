// A shared object published to every thread: settings, reporters and handlers set at start-up.
//
// Why not std::atomic<std::shared_ptr>: the one in GCC 12's library releases its internal lock
// with relaxed order after a load, so a later store is not ordered after that load's read (a
// data race by the memory model, and ThreadSanitizer reports it). A mutex held only for copying
// the pointer costs about as much and is sound. Can go once the toolchain's version is fixed.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace services {

template <class T>
class SharedSlot {
 public:
  SharedSlot() = default;
  explicit SharedSlot(std::shared_ptr<T> value) : value_(std::move(value)) {}
  SharedSlot(const SharedSlot&) = delete;
  SharedSlot& operator=(const SharedSlot&) = delete;

  [[nodiscard]] std::shared_ptr<T> Load() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return value_;
  }

  // The previous object is released outside the lock, so its destructor may use the slot.
  void Store(std::shared_ptr<T> value) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      value_.swap(value);
    }
  }

 private:
  mutable std::mutex mutex_;  // guards value_
  std::shared_ptr<T> value_;
};

}  // namespace services
