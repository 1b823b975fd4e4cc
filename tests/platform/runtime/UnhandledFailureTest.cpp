// The unhandled-failure notification: the handler, and the console line when there is none.
#include "platform/runtime/UnhandledFailure.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Without a handler a failure becomes one console line; its message is the services' one
// failure-message text, so a failure that is not a std::exception reads "unknown failure".
TEST(UnhandledFailure, WithoutAHandlerAFailureBecomesOneConsoleLine) {
  struct Case {
    const char* name;
    std::exception_ptr failure;
    const char* line;
  };
  const Case cases[] = {
      {"a std::exception", std::make_exception_ptr(std::runtime_error("disk full")),
       "unhandled failure in start-up: disk full\n"},
      {"anything else", std::make_exception_ptr(42), "unhandled failure in start-up: unknown failure\n"},
  };
  const UnhandledFailure::Handler previous = UnhandledFailure::CurrentHandler();
  UnhandledFailure::SetHandler(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    UnhandledFailure::Raise(c.failure, "start-up");
    EXPECT_EQ(c.line, ::testing::internal::GetCapturedStderr());
  }
  UnhandledFailure::SetHandler(previous);
}

TEST(UnhandledFailure, AFailingHandlerFallsBackToTheConsole) {
  const UnhandledFailure::Handler previous = UnhandledFailure::CurrentHandler();
  UnhandledFailure::SetHandler([](const std::exception_ptr&, std::string_view) { throw std::logic_error("handler broke"); });
  EXPECT_TRUE(UnhandledFailure::HasHandler());
  ::testing::internal::CaptureStderr();
  UnhandledFailure::Raise(std::make_exception_ptr(std::runtime_error("escaped")), "timer");
  EXPECT_EQ("unhandled failure in timer: escaped\nunhandled failure in the unhandled-failure handler: handler broke\n",
            ::testing::internal::GetCapturedStderr());
  UnhandledFailure::SetHandler(previous);
}

}  // namespace
}  // namespace platform
