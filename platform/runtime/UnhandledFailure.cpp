// The unhandled-failure slot and its last-resort console line.
#include "platform/runtime/UnhandledFailure.h"

#include <cstdio>
#include <memory>

#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace platform {

namespace {

// Keeps one process-wide handler for failures that escape platform work, and falls back to a line
// on standard error. Raise loads the handler from the shared slot and calls it; with none
// installed, or when the call throws, it writes the console line instead.
services::SharedSlot<const UnhandledFailure::Handler>& Slot() {
  static services::SharedSlot<const UnhandledFailure::Handler> slot;
  return slot;
}

void WriteLastResort(std::string_view origin, std::string_view message) noexcept {
  // One whole line in one call, so lines of concurrent failures do not interleave.
  std::fprintf(stderr, "unhandled failure in %.*s: %.*s\n", static_cast<int>(origin.size()), origin.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace

void UnhandledFailure::SetHandler(Handler handler) {
  // An empty handler is stored as null, so null alone means none and Raise never calls an empty
  // function.
  Slot().Store(handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr);
}

bool UnhandledFailure::HasHandler() { return Slot().Load() != nullptr; }

UnhandledFailure::Handler UnhandledFailure::CurrentHandler() {
  const auto handler = Slot().Load();
  return handler ? *handler : Handler();
}

void UnhandledFailure::Raise(const std::exception_ptr& failure, std::string_view origin) noexcept {
  const auto handler = Slot().Load();
  if (!handler) {
    WriteLastResort(origin, services::MessageOf(failure));
    return;
  }
  try {
    (*handler)(failure, origin);
  } catch (...) {
    // Two lines: the original failure first, so it is not lost, then the handler's own.
    WriteLastResort(origin, services::MessageOf(failure));
    WriteLastResort("the unhandled-failure handler", services::MessageOf(std::current_exception()));
  }
}

}  // namespace platform
