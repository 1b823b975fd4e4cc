// Tests of the five-field value record.
#include "util/base/FiveFieldRecord.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace util {
namespace {

TEST(FiveFieldRecord, IsAPlainValueCopiedWhole) {
  const FiveFieldRecord fresh;
  EXPECT_FALSE(fresh.First || fresh.Second || fresh.Third || fresh.Fourth);
  EXPECT_EQ(fresh.Fifth, 0);

  FiveFieldRecord key;
  key.First = "scope";
  key.Fifth = std::numeric_limits<std::int64_t>::min();
  FiveFieldRecord copy = key;
  copy.Second = "changed";
  copy.First.reset();
  copy.Fifth = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(key.First, "scope");
  EXPECT_FALSE(key.Second.has_value());
  EXPECT_EQ(key.Fifth, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(copy.Fifth, std::numeric_limits<std::int64_t>::max());
  EXPECT_NE(copy, key);

  // An absent field differs from an empty text.
  FiveFieldRecord empty;
  empty.Third = "";
  EXPECT_NE(empty, fresh);
  const std::unordered_set<FiveFieldRecord> keys{fresh, key, copy, empty, key};
  EXPECT_EQ(keys.size(), 4u);
}

}  // namespace
}  // namespace util
