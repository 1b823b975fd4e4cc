// Tests of the optional-value routines, dictionary look-ups and sequence routines.
#include "util/core/Optional.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "services/guard/Exceptions.h"
#include "util/core/Sequence.h"
#include "util/base/InsertionOrderedMap.h"

namespace util {
namespace {

// The function is looked at only when there is a value. An empty std::function is therefore
// accepted with an empty source and reported as a null reference with a present one.
TEST(Optional, EmptySourcesNeverTouchTheirFunction) {
  const std::optional<int> none;
  const std::function<int(int)> missing;
  EXPECT_EQ(Optional::Map(none, missing), std::nullopt);
  // The default is that of the result type, here 0 for int.
  EXPECT_EQ(Optional::MapOrDefault(none, missing), 0);
  EXPECT_TRUE(Optional::ToArray(none, missing).empty());
  Optional::IfPresent(none, std::function<void(int)>());
  try {
    (void)Optional::Map(std::optional<int>(1), missing);
    ADD_FAILURE() << "no failure";
  } catch (const services::NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Optional::Map: no function given");
  }
}

TEST(Optional, PresentSourcesKeepWhatTheFunctionGives) {
  const std::optional<int> three = 3;
  // A default result is still a present one.
  EXPECT_EQ(Optional::Map(three, [](int) { return 0; }), std::optional<int>(0));
  EXPECT_EQ(Optional::MapOrDefault(three, [](int v) { return std::to_string(v); }), "3");
  // The function's own optional is the result, not an optional inside another: an empty one gives
  // nullopt, and 3 / 2.0 gives 1.5.
  EXPECT_EQ(Optional::FlatMap(three, [](int) { return std::optional<double>(); }), std::nullopt);
  EXPECT_EQ(Optional::FlatMap(three, [](int v) { return std::optional<double>(v / 2.0); }), 1.5);
  // std::vector<int>(v, v) holds v copies of v, so 3 gives three elements, all taken over into the
  // result.
  EXPECT_EQ(Optional::Bind(three, [](int v) { return std::vector<int>(v, v); }), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(Optional::ToArray(three), std::vector<int>{3});
  int seen = 0;
  Optional::IfPresent(three, [&](int v) { seen = v; });
  EXPECT_EQ(seen, 3);
  // A look-up in the "return success, write the result through a reference" form, which
  // FromTryLookup turns into an optional.
  const auto parse = [](const std::string& text, int& out) {
    out = 99;  // written even on failure: the result must not carry it
    // The digits are checked first because std::stoi reads a leading number and ignores the rest:
    // "4x" would give 4 where a failure is wanted.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return true;
  };
  EXPECT_EQ(Optional::FromTryLookup<int>(std::string("42"), parse), 42);
  EXPECT_EQ(Optional::FromTryLookup<int>(std::string("4x"), parse), std::nullopt);
}

// Runs the same look-ups on a std::map and an InsertionOrderedMap, and tells apart those that
// leave the map as it was from GetOrAdd, which stores.
TEST(DictionaryLookup, AnswersFromEveryKindOfMap) {
  std::map<std::string, int> sorted{{"a", 1}, {"b", 2}};
  InsertionOrderedMap<std::string, int> ordered;
  ordered.Set("b", 2);
  EXPECT_EQ(DictionaryLookup::TryGet(sorted, "a"), 1);
  EXPECT_EQ(DictionaryLookup::TryGet(ordered, std::string("a")), std::nullopt);
  EXPECT_EQ(DictionaryLookup::GetValueOrDefault(sorted, "z"), 0);
  int fallbacks = 0;
  // Counts its own calls. The answers 10 and then 20 for the same missing key show that the
  // fallback is asked again and its value is not stored.
  const auto fallback = [&] { return ++fallbacks * 10; };
  EXPECT_EQ(DictionaryLookup::GetOrElse(sorted, "z", fallback), 10);
  EXPECT_EQ(DictionaryLookup::GetOrElse(sorted, "z", fallback), 20);
  // The key is present, so the empty fallback is never called.
  EXPECT_EQ(DictionaryLookup::GetOrElse(sorted, "b", std::function<int()>()), 2);
  EXPECT_EQ(sorted.size(), 2u);
  int made = 0;
  const auto factory = [&] { return ++made; };
  // The first call stores 1 under "c" and the second finds it there, so the factory runs once.
  EXPECT_EQ(DictionaryLookup::GetOrAdd(ordered, std::string("c"), factory), 1);
  EXPECT_EQ(DictionaryLookup::GetOrAdd(ordered, std::string("c"), factory), 1);
  EXPECT_EQ(made, 1);
  // The order of the given keys decides, not that of the map: "x" is missing and "b" comes before
  // "a", so the answer is 2.
  EXPECT_EQ(DictionaryLookup::TryGetFirst(sorted, std::vector<std::string>{"x", "b", "a"}), 2);
  EXPECT_EQ(DictionaryLookup::TryGetFirst(sorted, std::vector<std::string>{}), std::nullopt);
}

// A null key still gets a value from the factory, but a new one on each call, 1 and then 2, and
// the map stays empty. A real key stores its value, so 3 is answered twice.
TEST(DictionaryLookup, GetOrAddNeverStoresUnderANullKey) {
  std::map<std::shared_ptr<int>, int> byObject;
  const auto key = std::make_shared<int>(5);
  int made = 0;
  const auto factory = [&] { return ++made; };
  EXPECT_EQ(DictionaryLookup::GetOrAdd(byObject, std::shared_ptr<int>(), factory), 1);
  EXPECT_EQ(DictionaryLookup::GetOrAdd(byObject, std::shared_ptr<int>(), factory), 2);
  EXPECT_TRUE(byObject.empty());
  EXPECT_EQ(DictionaryLookup::GetOrAdd(byObject, key, factory), 3);
  EXPECT_EQ(DictionaryLookup::GetOrAdd(byObject, key, factory), 3);
  EXPECT_EQ(byObject.size(), 1u);
  // The same rule for raw pointers: the factory makes 4 and nothing is stored.
  std::map<const int*, int> byAddress;
  EXPECT_EQ(DictionaryLookup::GetOrAdd(byAddress, static_cast<const int*>(nullptr), factory), 4);
  EXPECT_TRUE(byAddress.empty());
}

TEST(Optional, FromMemberTestsTheMemberAndMemberValueHandsItOn) {
  // Accepts a null member and answers "none", which lets the test tell whether the function was
  // called with null or passed over.
  const auto describe = [](const std::shared_ptr<int>& member) {
    return member ? std::to_string(*member) : std::string("none");
  };
  // FromMember gives nullopt for a null member, while MemberValue hands the null on to the
  // function and returns its answer.
  EXPECT_EQ(Optional::FromMember(std::shared_ptr<int>(), describe), std::nullopt);
  EXPECT_EQ(Optional::MemberValue(std::shared_ptr<int>(), describe), "none");
  EXPECT_EQ(Optional::MemberValue(std::make_shared<int>(7), describe), "7");
}

TEST(Sequence, VisitsInOrderAndFailsOnAMissingActionOnlyWhenThereIsAnElement) {
  std::vector<std::pair<char, int>> seen;
  Sequence::ForEachWithIndex(std::string("abc"), [&](char c, int i) { seen.emplace_back(c, i); });
  EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'a', 0}, {'b', 1}, {'c', 2}}));
  // With no elements the missing action is never needed; with one element the same missing action
  // is a null reference.
  Sequence::ForEach(std::vector<int>{}, std::function<void(int)>());
  EXPECT_THROW(Sequence::ForEach(std::vector<int>{1}, std::function<void(int)>()), services::NullReferenceError);
  int done = 0;
  try {
    // An exception from the action passes through unchanged and ends the walk: 1 and 2 are
    // counted, 3 throws and 4 is not reached.
    Sequence::ForEach(std::vector<int>{1, 2, 3, 4}, [&](int v) {
      if (v == 3) throw std::runtime_error("third");
      ++done;
    });
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "third");
  }
  EXPECT_EQ(done, 2);
}

TEST(Sequence, SortByKeyIsStableInBothDirections) {
  // Equal keys carry different letters, so the order within a key is visible in the result.
  const std::vector<std::pair<int, char>> items{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  const auto key = [](const auto& p) { return p.first; };
  const auto letters = [](const auto& sorted) {
    std::string text;
    for (const auto& p : sorted) text += p.second;
    return text;
  };
  EXPECT_EQ(letters(Sequence::SortByKey(items, key, SortOrder::Ascending)), "bdac");
  // False asks for descending order. The result "acbd" keeps a before c and b before d; turning
  // the ascending result round would give "cadb".
  EXPECT_EQ(letters(Sequence::SortByKey(items, key, false)), "acbd");
}

TEST(Sequence, BatchCutsConsecutiveRuns) {
  struct Case {
    int n;
    std::vector<std::vector<int>> batches;
  };
  const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  // A negative size cuts like its absolute value, and a size beyond the element count gives one
  // batch with everything. The last batch may be shorter: seven elements in threes leave {7}.
  const Case kCases[] = {
      {3, {{1, 2, 3}, {4, 5, 6}, {7}}},
      {-3, {{1, 2, 3}, {4, 5, 6}, {7}}},
      {7, {{1, 2, 3, 4, 5, 6, 7}}},
      {9, {{1, 2, 3, 4, 5, 6, 7}}},
      {1, {{1}, {2}, {3}, {4}, {5}, {6}, {7}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Sequence::Batch(seven, c.n), c.batches);
  }
  // A size of 0 is accepted when there is nothing to cut and rejected as soon as there are
  // elements.
  EXPECT_TRUE(Sequence::Batch(std::vector<int>{}, 0).empty());
  try {
    (void)Sequence::Batch(seven, 0);
    ADD_FAILURE() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "batch size must not be 0");
  }
}

TEST(Sequence, AddIfNotNullSkipsOnlyAbsentItems) {
  std::vector<int> values;
  Sequence::AddIfNotNull(values, std::optional<int>());
  Sequence::AddIfNotNull(values, std::optional<int>(1));
  // A plain 0 is a value and is added; absence means an empty optional or a null pointer.
  Sequence::AddIfNotNull(values, 0);
  EXPECT_EQ(values, (std::vector<int>{1, 0}));
  std::vector<std::shared_ptr<int>> objects;
  // The returned reference is the container that was passed in, not a copy.
  EXPECT_EQ(&Sequence::AddIfNotNull(objects, std::shared_ptr<int>()), &objects);
  EXPECT_TRUE(objects.empty());
}

}  // namespace
}  // namespace util
