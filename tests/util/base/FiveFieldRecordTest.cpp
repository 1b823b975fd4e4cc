// Tests of the five-field value record.
#include "util/base/FiveFieldRecord.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace util {
namespace {

TEST(FiveFieldRecord, KeysADictionaryByEveryFieldWithAnAbsentTextApartFromAnEmptyOne) {
  const FiveFieldRecord none;
  FiveFieldRecord key;
  key.First = "scope";
  key.Fifth = std::numeric_limits<std::int64_t>::min();
  FiveFieldRecord other = key;
  other.Fifth = std::numeric_limits<std::int64_t>::max();
  FiveFieldRecord empty;
  empty.Third = "";
  EXPECT_NE(empty, none);
  EXPECT_NE(other, key);
  // Equal records hash alike, so a set keeps one of each.
  const FiveFieldRecord same = key;
  EXPECT_EQ(std::hash<FiveFieldRecord>{}(same), std::hash<FiveFieldRecord>{}(key));
  const std::unordered_set<FiveFieldRecord> keys{none, key, other, empty, same};
  EXPECT_EQ(keys.size(), 4u);
}

}  // namespace
}  // namespace util
