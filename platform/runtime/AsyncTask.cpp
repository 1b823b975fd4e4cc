// The untyped helpers of valued tasks.
#include "platform/runtime/AsyncTask.h"

#include <stdexcept>
#include <string>

namespace platform::detail {

// Claims the state before finishing it, so of several completions only the first takes effect and
// the rest return false. An empty failure is replaced beforehand, because consumers read an empty
// failure as success.
bool CompleteWithFailure(AsyncCore& state, std::exception_ptr failure) {
  if (!failure) failure = std::make_exception_ptr(std::invalid_argument("a task cannot fail with an empty failure"));
  if (!state.Claim()) return false;
  state.Finish(std::move(failure));
  return true;
}

std::exception_ptr AbandonedFailure() {
  return std::make_exception_ptr(
      std::logic_error("the task was abandoned: its source was released before completing it"));
}

void FailInvalidTask(const char* member) {
  throw std::logic_error(std::string(member) + " on a task handle that refers to no task");
}

}  // namespace platform::detail
