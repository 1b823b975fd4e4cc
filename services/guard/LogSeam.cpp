// The log seam's two hook slots.
#include "services/guard/LogSeam.h"

#include <atomic>

namespace services {

namespace {

std::atomic<LogSeam::FailureHook> g_failureHook{nullptr};
std::atomic<LogSeam::MessageHook> g_messageHook{nullptr};

}  // namespace

void LogSeam::Install(FailureHook failureHook, MessageHook messageHook) {
  g_failureHook.store(failureHook, std::memory_order_release);
  g_messageHook.store(messageHook, std::memory_order_release);
}

LogSeam::FailureHook LogSeam::InstalledFailureHook() { return g_failureHook.load(std::memory_order_acquire); }

LogSeam::MessageHook LogSeam::InstalledMessageHook() { return g_messageHook.load(std::memory_order_acquire); }

void LogSeam::LogFailure(const std::exception_ptr& failure, const std::optional<std::string>& text,
                         std::optional<int> level, const std::optional<std::string>& detail) noexcept {
  if (auto hook = g_failureHook.load(std::memory_order_acquire)) {
    try {
      hook(failure, text, level, detail);
    } catch (...) {  // a hook must not throw; if one does, the entry is lost, not the caller
    }
  }
}

void LogSeam::LogMessage(int level, std::string_view message) noexcept {
  if (auto hook = g_messageHook.load(std::memory_order_acquire)) {
    try {
      hook(level, message);
    } catch (...) {
    }
  }
}

}  // namespace services
