#include "services/guard/Exceptions.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace services {

std::string CaptureStackText(int skip) {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  if (count <= 0) return {};
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  if (!symbols) return {};
  std::string text;
  // Frame 0 is this function itself.
  for (int i = 1 + (skip > 0 ? skip : 0); i < count; ++i) {
    text += symbols.get()[i];
    text += '\n';
  }
  return text;
}

GuardFailure::GuardFailure(const std::string& message)
    : std::runtime_error(message), stack_(CaptureStackText(1)) {}

std::optional<std::string> GuardFailure::StackTraceText() const {
  if (stack_.empty()) return std::nullopt;
  std::size_t pos = 0;
  for (int dropped = 0; dropped < Depth() && pos < stack_.size(); ++dropped) {
    const std::size_t nl = stack_.find('\n', pos);
    pos = nl == std::string::npos ? stack_.size() : nl + 1;
  }
  return stack_.substr(pos);
}

}  // namespace services
