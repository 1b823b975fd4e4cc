#pragma once

// The resource folder of the source tree: under PROJECT_SOURCE_DIR (set by the test
// registration), else under the working folder.

#include <cstdlib>
#include <filesystem>

namespace util::testresources {

inline std::filesystem::path SourceResources() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return std::filesystem::path(root != nullptr ? root : ".") / "resources";
}

}  // namespace util::testresources
