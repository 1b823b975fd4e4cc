// The source tree whose resources (section tables, fonts) the benchmarks read.
#pragma once

#include <filesystem>

namespace benchsupport {

// PROJECT_SOURCE_DIR when it is set (as the test programs get it), otherwise the tree this
// program was built from, so a benchmark finds its resources from any working folder.
std::filesystem::path SourceRoot();

}  // namespace benchsupport
