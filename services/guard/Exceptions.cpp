// Failure types: stack capture and the readers reporting uses.
#include "services/guard/Exceptions.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace services {

namespace {

// Captures call stacks as raw return addresses and turns them into text only when asked, so
// building a failure stays cheaper than printing it. GuardFailure stores its frames at
// construction, AnchorAt trims them and StackTraceText drops the leading Depth() frames. The
// readers at the end rethrow an exception_ptr to learn its type and extract the message, stack or
// nested failure.
constexpr int kMaxFrames = 64;

std::vector<void*> CaptureFrames(int skip) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  std::vector<void*> result;
  // Frame 0 is this function itself.
  for (int i = 1 + (skip > 0 ? skip : 0); i < count; ++i) result.push_back(frames[i]);
  return result;
}

std::string Symbolize(void* const* frames, std::size_t count) {
  if (count == 0) return {};
  // backtrace_symbols returns a single malloc block holding both the pointers and the strings, so
  // one free releases everything.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, static_cast<int>(count)),
                                                       &std::free);
  if (!symbols) return {};
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += symbols.get()[i];
    text += '\n';
  }
  return text;
}

}  // namespace

std::string CaptureStackText(int skip) {
  // The extra 1 leaves out this function's own frame.
  const auto frames = CaptureFrames(skip + 1);
  return Symbolize(frames.data(), frames.size());
}

GuardFailure::GuardFailure(const std::string& message) : std::runtime_error(message), frames_(CaptureFrames(1)) {}

void GuardFailure::AnchorAt(const void* returnAddress) {
  for (std::size_t i = 1; i < frames_.size(); ++i) {
    if (frames_[i] == returnAddress) {
      // The match is the frame the guard returns to, so the one before it is the guard itself and
      // is kept. A match at index 5 erases frames 0 to 3.
      frames_.erase(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(i - 1));
      return;
    }
  }
}

std::optional<std::string> GuardFailure::StackTraceText() const {
  const std::size_t dropped = Depth() > 0 ? static_cast<std::size_t>(Depth()) : 0;
  if (frames_.empty()) return std::nullopt;
  // Gives an empty text, not an absent one, and keeps the subtraction below from wrapping around.
  if (dropped >= frames_.size()) return std::string();
  return Symbolize(frames_.data() + dropped, frames_.size() - dropped);
}

std::string MessageOf(const std::exception_ptr& failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

std::optional<std::string> StackTraceOf(const std::exception_ptr& failure) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const GuardFailure& e) {
    return e.StackTraceText();
  } catch (...) {
    return std::nullopt;
  }
}

std::exception_ptr InnerOf(const std::exception_ptr& failure) {
  if (!failure) return nullptr;
  try {
    std::rethrow_exception(failure);
  } catch (const std::nested_exception& nested) {
    // May be null: std::throw_with_nested records nothing when no exception was being handled.
    return nested.nested_ptr();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace services
