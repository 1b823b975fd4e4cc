// Tests of the dictionary-backed value store.
#include "util/base/ValueStore.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

// Checks that the store takes a text or an object with a Key member as its key, that replacing a
// value keeps the entry's place, and that a failed lookup leaves the output argument as it was.
struct KeyObject {
  std::string Key;
};

TEST(ValueStore, StoresByKeyAndByKeyObjectInInsertionOrder) {
  ValueStore<int> store;
  store.Set("b", 1);
  store.Put(KeyObject{"a"}, 2);
  store.Set("b", 3);  // replaces, keeps its place
  int value = 0;
  EXPECT_TRUE(store.TryGet(KeyObject{"a"}, value));
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(store.TryGet(KeyObject{"c"}, value));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(store.Find("b"), 3);
  EXPECT_EQ(store.Find("c"), std::nullopt);
  EXPECT_EQ(store.ValueList(), (std::vector<int>{3, 2}));
  EXPECT_EQ(store.KeyTexts(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace util
