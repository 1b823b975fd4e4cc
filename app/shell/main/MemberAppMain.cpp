// member-app: the application in a window (see app/shell/AppCommand.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/shell/AppCommand.h"
#include "platform/runtime/MemoryReuse.h"
#include "platform/runtime/Runtime.h"

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  // Skips the program name; with argc 0 the range is empty instead of starting past its end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = app::shell::AppCommand::Run(argc > 0 ? argv[0] : "member-app", arguments, std::cout, std::cerr);
  // Runs after the command has returned, with its status already saved for the exit code.
  platform::Runtime::Shutdown();
  return status;
}
