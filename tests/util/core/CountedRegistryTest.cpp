// Tests of the counted registries.
#include "util/core/CountedRegistry.h"

#include <gtest/gtest.h>

#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"

namespace util {
namespace {

// Checks registries that keep a value and a count for each key, where one Add call both raises and
// lowers the count. A count that returns to zero removes the key, and a release without an earlier
// add is reported through the soft guard but still recorded. Both registries outlive a test, so
// the teardown clears them to keep counts from reaching the next one.
class CountedRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Guard::Soft().SetThrowFlag(false);
    services::Guard::Soft().SetReporter(reporter_);
  }
  void TearDown() override {
    services::Guard::Soft().SetReporter(nullptr);
    services::Guard::Soft().SetThrowFlag(true);
    CountedRegistry::First().Clear();
    CountedRegistry::Second().Clear();
  }
  std::shared_ptr<testsupport::MessageReporter> reporter_ = std::make_shared<testsupport::MessageReporter>();
};

TEST_F(CountedRegistryTest, CountsUpAndDownAndForgetsAtZero) {
  auto& registry = CountedRegistry::First();
  const auto value = std::make_shared<int>(1);
  CountedRegistry::Add(registry, "font", value, 1);
  CountedRegistry::Add(registry, "font", value, 1);
  CountedRegistry::Add(CountedRegistry::Second(), "pen", value, 3);
  // Two adds of 1 show as 2, a single add of 3 as 3. The bytes C3 97 are the multiplication sign;
  // the literal is split after them because the digit would be read as part of the hex escape.
  EXPECT_EQ(CountedRegistry::Describe(), "counted: first [font\xC3\x97" "2] second [pen\xC3\x97" "3]");
  CountedRegistry::Add(registry, "font", value, -2);
  EXPECT_FALSE(registry.Contains("font"));
  // Adding zero under an absent key must not leave an entry with a count of zero.
  CountedRegistry::Add(registry, "none", value, 0);
  EXPECT_FALSE(registry.Contains("none"));
  EXPECT_TRUE(reporter_->messages.empty());
}

TEST_F(CountedRegistryTest, ReleasingAnAbsentKeyIsReportedAndStored) {
  auto& registry = CountedRegistry::First();
  const auto latest = std::make_shared<int>(2);
  CountedRegistry::Add(registry, "brush", nullptr, -1);
  ASSERT_EQ(reporter_->messages, std::vector<std::string>{"counted registry: key 'brush' released before it was added"});
  ASSERT_TRUE(registry.Contains("brush"));
  EXPECT_EQ(registry.Find("brush")->Count, -1);
  // The stored -1 is paid off by the later add: -1 + 3 = 2. The add also replaces the null value
  // with the one it brings.
  CountedRegistry::Add(registry, "brush", latest, 3);
  EXPECT_EQ(registry.Find("brush")->Count, 2);
  EXPECT_EQ(registry.Find("brush")->Value, latest);
}

}  // namespace
}  // namespace util
