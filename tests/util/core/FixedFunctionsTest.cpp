// Tests of the fixed functions and ArrayUtil::SingleIf.
#include "util/core/FixedFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace util {
namespace {

// Calls the function objects directly, and passes IsPresent to std::count_if to show that it works
// as a predicate: two of the three optionals hold a value.
TEST(FixedFunctions, PairHalvesAndPresenceServeTheStandardAlgorithms) {
  const std::pair<std::string, double> pair{"key", 2.5};
  EXPECT_EQ(PairKey{}(pair), "key");
  EXPECT_EQ(PairValue{}(pair), 2.5);
  EXPECT_EQ(SecondOf{}(1, std::string("b")), "b");
  EXPECT_EQ(MakePair{}(3, 'c'), std::make_pair(3, 'c'));
  const std::vector<std::optional<int>> values{1, std::nullopt, 3};
  EXPECT_EQ(std::count_if(values.begin(), values.end(), IsPresent{}), 2);
  // An absent value becomes an empty vector, a present one a vector of one element.
  EXPECT_EQ(OptionalToArray{}(values[1]), std::vector<int>{});
  EXPECT_EQ(OptionalToArray{}(values[2]), std::vector<int>{3});
  EXPECT_EQ(TextForm{}(42), "42");
}

TEST(ArrayUtil, SingleIfHoldsTheSecondValueWhenTheTestHolds) {
  const auto less = [](int a, int b) { return a < b; };
  // The test receives the values in argument order: 1 < 2 holds and gives {2}, while 2 < 1 fails
  // and gives an empty vector.
  EXPECT_EQ(ArrayUtil::SingleIf(1, 2, less), std::vector<int>{2});
  EXPECT_TRUE(ArrayUtil::SingleIf(2, 1, less).empty());
}

}  // namespace
}  // namespace util
