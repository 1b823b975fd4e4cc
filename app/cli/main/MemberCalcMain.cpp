// member-calc: one design document in, the report of every check out (see app/cli/MemberCalc.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/MemberCalc.h"
#include "platform/runtime/MemoryReuse.h"
#include "platform/runtime/Runtime.h"

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = app::cli::MemberCalc::Run(arguments, std::cout, std::cerr);
  platform::Runtime::Shutdown();
  return status;
}
