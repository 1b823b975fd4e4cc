// The main of every test program that can start the platform's threads: it ends the runtime
// before it returns, as the application's main does, so no thread outlives main.
#include <gmock/gmock.h>

#include "platform/runtime/Runtime.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  platform::Runtime::Shutdown();
  return result;
}
