// Tests of version comparison and the NaN-aware minimum and maximum.
#include "util/base/VersionText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "util/base/MathUtil.h"

namespace util {
namespace {

// Checks two independent helpers: the comparison of version texts, with the exact message for each
// malformed component, and a minimum and maximum with a fixed result for NaN.
TEST(VersionText, ComparesTheFirstThreeComponentsNumerically) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Components compare as numbers, so "1.2" is below "1.10" because 2 is less than 10, although
  // text order says the opposite. Missing components count as zero, which makes "1" equal to
  // "1.0.0", and a fourth one is ignored.
  constexpr Case kCases[] = {
      {"1.2", "1.10", -1}, {"1.10", "1.2", 1},  {"2.0.0.5", "2.0.0.1", 0}, {"1", "1.0.0", 0},
      {"3.1.4", "3.1", 1}, {"0.9", "1", -1},    {"1.2.3", "1.2.3", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(VersionText::Compare(c.a, c.b), c.expected);
  }
}

TEST(VersionText, RejectsComponentsThatAreNotIntegers) {
  struct Case {
    const char* a;
    const char* message;
  };
  constexpr Case kCases[] = {
      {"", "version component '' is not an integer"},
      {"1.x", "version component 'x' is not an integer"},
      {"1..2", "version component '' is not an integer"},
      {"1.2b", "version component '2b' is not an integer"},
      {"+-5", "version component '+-5' is not an integer"},
      {"-+5", "version component '-+5' is not an integer"},
      {"++5", "version component '++5' is not an integer"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.a);
    try {
      (void)VersionText::Compare(c.a, "1.0.0");
      // A failure that does not stop the test, so the remaining rows still run.
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      // The message quotes the failing component alone: "1.2b" is reported as '2b'.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // One sign is an integer's.
  EXPECT_EQ(VersionText::ParseInt("+5"), 5);
  EXPECT_EQ(VersionText::ParseInt("-5"), -5);
}

TEST(MathUtil, ReturnsTheSecondArgumentWhenUnordered) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with NaN are false, so the second argument is returned: 1.0 for (nan, 1.0), but
  // NaN for (1.0, nan). The order of the arguments therefore matters, and std::min or std::max
  // would not do as a replacement, since they return the first argument here.
  EXPECT_EQ(MathUtil::Min(nan, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(MathUtil::Min(1.0, nan)));
  EXPECT_EQ(MathUtil::Max(nan, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(MathUtil::Max(1.0, nan)));
  EXPECT_EQ(MathUtil::Min(-2, 3), -2);
  EXPECT_EQ(MathUtil::Max(-2, 3), 3);
}

}  // namespace
}  // namespace util
