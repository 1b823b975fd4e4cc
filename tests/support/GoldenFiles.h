// Where the golden-picture tests find the source tree and write the pictures people look at, and
// how they read a document whole for comparison.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The source tree: the test's PROJECT_SOURCE_DIR (ctest sets it), else the working folder.
inline std::filesystem::path SourceFolder() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// build/screenshots/<folder>/<file> under the source tree; the folder is made when missing.
inline std::filesystem::path ScreenshotPath(const std::string& folder, const std::string& file) {
  const std::filesystem::path path = SourceFolder() / "build" / "screenshots" / folder;
  std::filesystem::create_directories(path);
  return path / file;
}

// The file's bytes; empty when it cannot be read (a missing golden then differs from any picture).
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
