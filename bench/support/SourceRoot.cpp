/*
 * Looks the root up afresh on each call, counting an empty variable as unset.
 */
#include "bench/support/SourceRoot.h"

#include <cstdlib>

namespace benchsupport {

std::filesystem::path SourceRoot() {
  if (const char* root = std::getenv("PROJECT_SOURCE_DIR"); root != nullptr && *root != '\0') return root;
  return BENCH_SOURCE_ROOT;
}

}  // namespace benchsupport
