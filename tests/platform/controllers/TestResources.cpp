// Every test of the controllers may draw text (the navigation bar draws its titles at the end of
// each main-loop turn), so the source tree's fonts are installed before the first test.
#include <gtest/gtest.h>

#include "tests/platform/controllers/DialogSupport.h"

namespace {

class SourceResources : public ::testing::Environment {
 public:
  void SetUp() override { dialogtest::UseSourceResources(); }
};

[[maybe_unused]] ::testing::Environment* const kResources = ::testing::AddGlobalTestEnvironment(new SourceResources);

}  // namespace
