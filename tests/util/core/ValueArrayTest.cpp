// Tests of the shared value array, the entry list and the one-value records.
#include "util/core/ValueArray.h"

#include <gtest/gtest.h>

#include "services/guard/Exceptions.h"
#include "util/core/EntryList.h"

namespace util {
namespace {

// Returns the message of an out_of_range failure, or "no failure" when f returns normally.
// Exceptions of other types pass through to the test.
template <class F>
std::string OutOfRangeMessage(F f) {
  try {
    f();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "no failure";
}

// A negative index has the element count added before the range check. With three elements, -1
// becomes 2 and reads 3, while -4 becomes -1 and fails; the message names the converted index, not
// the one passed in.
TEST(ValueArray, IndexesCountFromTheEndAndFailOutsideTheArray) {
  const ValueArray<double> three(std::vector<double>{1, 2, 3});
  struct Case {
    int index;
    const char* outcome;
  };
  constexpr Case kCases[] = {
      {-1, "3"}, {-3, "1"}, {0, "1"}, {2, "3"},
      {-4, "index -1 is outside an array of 3 elements"},
      {3, "index 3 is outside an array of 3 elements"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    const std::string got =
        OutOfRangeMessage([&] { throw std::out_of_range(std::to_string(static_cast<int>(three[c.index]))); });
    EXPECT_EQ(got, c.outcome);
  }
  EXPECT_EQ(three.Element2(), 3);
  EXPECT_EQ(OutOfRangeMessage([] { (void)ValueArray<double>(std::vector<double>{1, 2}).Element2(); }),
            "index 2 is outside an array of 2 elements");
}

// Both arrays are views of the one vector behind items. SetLast writes index 2 through a, and
// Set(-3) writes index -3 + 3 = 0 through b; the vector shows both.
TEST(ValueArray, WritesGoToTheSharedArray) {
  auto items = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
  ValueArray<int> a(items);
  ValueArray<int> b = a;
  a.SetLast(30);
  b.Set(-3, 10);
  EXPECT_EQ(*items, (std::vector<int>{10, 2, 30}));
  EXPECT_EQ(OutOfRangeMessage([&] { a.Set(5, 0); }), "index 5 is outside an array of 3 elements");
  // The index is checked before anything is written, so the failed Set leaves the elements as they
  // were.
  EXPECT_EQ(*items, (std::vector<int>{10, 2, 30}));
}

// Zero elements and two elements both fail, and the message gives the number held.
TEST(ValueArray, SingleNeedsExactlyOneElementOnTheStrictGuard) {
  EXPECT_EQ(ValueArray<int>(std::vector<int>{7}).Single(), 7);
  for (const std::vector<int>& items : {std::vector<int>{}, std::vector<int>{1, 2}}) {
    SCOPED_TRACE(items.size());
    ValueArray<int> array(items);
    try {
      (void)array.Single();
      ADD_FAILURE() << "no failure";
    } catch (const services::StrictGuardFailure& e) {
      EXPECT_EQ(std::string(e.what()), "a single element was required, the array holds " +
                                           std::to_string(items.size()));
    }
  }
  const ValueArray<int> empty;
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(OutOfRangeMessage([&] { (void)empty.First(); }), "index 0 is outside an array of 0 elements");
  // Last asks for index -1, and adding a count of 0 leaves it at -1, hence this message where
  // First reports 0.
  EXPECT_EQ(OutOfRangeMessage([&] { (void)empty.Last(); }), "index -1 is outside an array of 0 elements");
  // An absent vector counts as -1, which no real size can be.
  EXPECT_EQ(CountOfHeld(std::optional<std::vector<int>>()), -1);
  EXPECT_EQ(CountOfHeld(std::optional<std::vector<int>>(std::vector<int>{1, 2})), 2);
}

// The twin holds equal text in another object, so lookup by pointer does not find it. IndexOf
// answers -1, the subscript throws out_of_range and IndexOfRequired throws invalid_argument; both
// messages print the key's text, not its address.
TEST(EntryList, FindsObjectKeysByIdentity) {
  const auto a = std::make_shared<std::string>("a");
  const auto twin = std::make_shared<std::string>("a");
  EntryList<std::shared_ptr<std::string>, int> list;
  list.Add(a, 1);
  list.Add(std::make_shared<std::string>("b"), 2);
  EXPECT_EQ(list[a], 1);
  EXPECT_EQ(list.IndexOf(twin), -1);
  EXPECT_EQ(OutOfRangeMessage([&] { (void)list[twin]; }), "no entry for key 'a' in the list");
  try {
    (void)list.IndexOfRequired(twin);
    ADD_FAILURE() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "key 'a' is not in the list");
  }
  const auto copy = list;
  EXPECT_EQ(copy.Pairs().size(), 2u);
  EXPECT_EQ(&*copy.begin()->get(), &*list.begin()->get());  // entries are shared
}

TEST(KeyedValue, ComparesAndPrintsItsValue) {
  EXPECT_EQ(KeyedValue(3), KeyedValue(3));
  EXPECT_NE(KeyedValue(3), KeyedValue(4));
  EXPECT_EQ(KeyedValue(3).ToString(), "{ Value = 3 }");
  // The flag prints with a capital letter, unlike the "false" of a C++ stream.
  EXPECT_EQ(KeyedFlag(false).ToString(), "{ Value = False }");
}

}  // namespace
}  // namespace util
