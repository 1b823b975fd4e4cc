// The bootstrap loads the fonts and every view may draw text, so the source tree's resources are
// installed before the first test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "util/core/ContentSource.h"

namespace {

class SourceResources : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    const auto base = root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(base / "resources"));
  }
};

[[maybe_unused]] ::testing::Environment* const kResources = ::testing::AddGlobalTestEnvironment(new SourceResources);

}  // namespace
