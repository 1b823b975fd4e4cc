// The main-thread check.
#include "platform/runtime/MainThread.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/Runtime.h"

namespace platform {

// Asks Runtime on each call, so the answer follows whichever main loop is installed at that
// moment.
void RequireMainThread(std::string_view member) {
  if (Runtime::IsMainThread()) return;
  throw std::logic_error(std::string(member) + " must be called on the main thread");
}

}  // namespace platform
