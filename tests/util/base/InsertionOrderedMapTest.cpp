// Tests of the insertion-ordered dictionary.
#include "util/base/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

TEST(InsertionOrderedMap, KeepsFirstInsertionOrderThroughReplaceAndErase) {
  InsertionOrderedMap<std::string, int> map;
  map.Set("c", 1);
  map.Set("a", 2);
  map.Set("b", 3);
  map.Set("c", 4);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_TRUE(map.Erase("a"));
  EXPECT_FALSE(map.Erase("a"));
  map["d"] += 5;
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "b", "d"}));
  EXPECT_EQ(map.Values(), (std::vector<int>{4, 3, 5}));
  // The index follows the entries that moved up.
  ASSERT_NE(map.Find("b"), nullptr);
  EXPECT_EQ(*map.Find("b"), 3);
  EXPECT_EQ(map.Find("a"), nullptr);
}

}  // namespace
}  // namespace util
