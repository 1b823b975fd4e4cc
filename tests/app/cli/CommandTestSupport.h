// Running member-calc inside a test: the source tree's resources, a fresh folder, the two streams.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/cli/CommandStartUp.h"
#include "app/cli/MemberCalc.h"

namespace appclitest {

inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

inline std::filesystem::path ExamplePath(const std::string& stem) { return SourceRoot() / "examples" / (stem + ".json"); }

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
  std::ofstream stream(path, std::ios::binary);
  stream << text;
}

// The example's text with each (from, to) replacement made at its first place, in order; a text
// that is not there fails the test.
inline std::string ChangedExample(const std::string& stem, const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string text = ReadAll(ExamplePath(stem));
  for (const auto& [from, to] : changes) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

struct CommandRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// The command as `make run` starts it: resources from the source tree.
inline CommandRun RunCommand(const std::vector<std::string>& arguments) {
  ::setenv(app::cli::CommandStartUp::kResourceVariable, (SourceRoot() / "resources").c_str(), 1);
  std::ostringstream out;
  std::ostringstream err;
  CommandRun run;
  run.Status = app::cli::MemberCalc::Run(arguments, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

}  // namespace appclitest
