// The unhandled-failure slot and its last-resort console line.
#include "platform/runtime/UnhandledFailure.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// A locked slot rather than an atomic shared pointer: the toolchain's atomic shared pointer is
// invisible to ThreadSanitizer, and a failure path can afford one short lock.
class HandlerSlot {
 public:
  std::shared_ptr<const UnhandledFailure::Handler> Load() {
    std::lock_guard hold(mutex_);
    return handler_;
  }
  void Store(std::shared_ptr<const UnhandledFailure::Handler> handler) {
    std::lock_guard hold(mutex_);
    handler_.swap(handler);
  }

 private:
  std::mutex mutex_;  // guards handler_
  std::shared_ptr<const UnhandledFailure::Handler> handler_;
};

HandlerSlot& Slot() {
  static HandlerSlot slot;
  return slot;
}

void WriteLastResort(std::string_view origin, std::string_view message) noexcept {
  // One whole line in one call, so lines of concurrent failures do not interleave.
  std::fprintf(stderr, "unhandled failure in %.*s: %.*s\n", static_cast<int>(origin.size()), origin.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace

void UnhandledFailure::SetHandler(Handler handler) {
  Slot().Store(handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr);
}

bool UnhandledFailure::HasHandler() { return Slot().Load() != nullptr; }

std::string UnhandledFailure::MessageOf(const std::exception_ptr& failure) noexcept {
  if (!failure) return "no failure object";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure that is not a std::exception";
  }
}

void UnhandledFailure::Raise(const std::exception_ptr& failure, std::string_view origin) noexcept {
  const auto handler = Slot().Load();
  if (!handler) {
    WriteLastResort(origin, MessageOf(failure));
    return;
  }
  try {
    (*handler)(failure, origin);
  } catch (...) {
    WriteLastResort(origin, MessageOf(failure));
    WriteLastResort("the unhandled-failure handler", MessageOf(std::current_exception()));
  }
}

}  // namespace platform
