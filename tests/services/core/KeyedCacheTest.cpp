// The self-filling dictionary and the factory holder.
#include "services/core/KeyedCache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace services {
namespace {

TEST(KeyedCache, GetOrAddCallsTheFactoryOnlyForAMissingKey) {
  std::vector<int> asked;
  // The factory notes each key it is asked for, so the list shows both how often it ran and for
  // which key.
  KeyedCache<int, std::string> cache([&](const int& key) {
    asked.push_back(key);
    return "value " + std::to_string(key);
  });
  EXPECT_EQ("value 7", cache.GetOrAdd(7));
  EXPECT_EQ("value 7", cache.GetOrAdd(7));
  EXPECT_EQ(std::vector<int>{7}, asked);
  EXPECT_EQ(1u, cache.Count());
  EXPECT_FALSE(cache.IsReadOnly());
}

TEST(KeyedCache, GetOrCreateMakesOneDefaultValue) {
  KeyedCache<std::string, std::vector<int>> cache;
  // The result is a reference to the stored value: the 3 pushed here is still there when the
  // second call pushes 4, which a returned copy would lose.
  cache.GetOrCreate("loads").push_back(3);
  cache.GetOrCreate("loads").push_back(4);
  EXPECT_EQ((std::vector<int>{3, 4}), cache.At("loads"));
  EXPECT_EQ(1u, cache.Count());
}

TEST(KeyedCache, FailuresLeaveTheCacheUnchanged) {
  KeyedCache<int, int> cache;
  try {
    cache.GetOrAdd(1);
    FAIL() << "no failure";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ("the keyed cache has no value factory", e.what());
  }
  // The factory can be set after construction; from here on a missing key reaches it instead of
  // failing for want of one.
  cache.SetValueFactory([](const int& key) -> int {
    if (key < 0) throw std::domain_error("negative key");
    return key * 10;
  });
  try {
    cache.GetOrAdd(-1);
    FAIL() << "no failure";
  } catch (const std::domain_error& e) {
    EXPECT_STREQ("negative key", e.what());
  }
  // Neither the lookup without a factory nor the one whose factory threw left a half-made entry
  // behind.
  EXPECT_EQ(0u, cache.Count());

  cache.Add(2, 20);
  try {
    cache.Add(2, 21);
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("an entry with the same key is already in the keyed cache", e.what());
  }
  try {
    // The pair matches the stored entry exactly, so the refusal comes from the kind of call and
    // not from a missing entry. Removal by key alone works below.
    cache.Remove(std::pair<const int, int>(2, 20));
    FAIL() << "no failure";
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ("removing a keyed cache entry by key and value is not supported", e.what());
  }
  // Still 20: the refused second Add did not overwrite the value with 21.
  EXPECT_EQ(20, cache.At(2));
  EXPECT_TRUE(cache.Remove(2));
  EXPECT_FALSE(cache.ContainsKey(2));
}

TEST(FactoryHolder, CallsItsFunctionAnewEachTime) {
  int calls = 0;
  FactoryHolder<int> holder;
  // The lambda counts in a captured local, so a cached result would show as 1 on the second call.
  holder.SetFunction([&] { return ++calls; });
  EXPECT_EQ(1, holder.Call());
  EXPECT_EQ(2, holder.Call());
  holder.SetValue(5);
  EXPECT_EQ(5, holder.GetValue());
}

}  // namespace
}  // namespace services
