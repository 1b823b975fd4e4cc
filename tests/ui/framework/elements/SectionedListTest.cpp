// The sectioned list snapshot: flattening, look-ups, removal and insertion.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/TestSupport.h"
#include "ui/framework/elements/SectionedList.h"

namespace sectionedtests {
namespace {

using List = ui::framework::SectionedList<std::string, int, std::string>;
using Entry = List::Entry;
using Triple = std::tuple<std::string, int, std::string>;

// Sections "b" (rows 1, 2) and "a" (row 3), "b" first.
List Sample() { return List({{"b", {{1, "one"}, {2, "two"}}}, {"a", {{3, "three"}}}}); }

// Each entry as "section/key row sectionIndex".
std::vector<std::string> Flat(const List& list) {
  std::vector<std::string> out;
  // The value is left out, so comparisons on this form check keys and positions but not content.
  // In Sample(), key 3 gives "a/3 0 1": first row of the second section.
  for (const auto& e : list.Entries()) {
    out.push_back(e.Section + "/" + std::to_string(e.Key) + " " + std::to_string(e.Row) + " " +
                  std::to_string(e.SectionIndex));
  }
  return out;
}

TEST(SectionedList, TheEmptySnapshotHasNoRowsAndNoSections) {
  for (const auto& list : {List(), List(List::Sections{})}) {
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_TRUE(list.SectionKeys().empty());
    // Look-ups that find nothing answer with an empty range or nullopt and do not throw; this
    // holds for unknown sections and keys alike.
    EXPECT_TRUE(list.RowsOf("any").empty());
    EXPECT_EQ(list.IndexOf(1), std::nullopt);
    EXPECT_EQ(list.FindEntry(1), std::nullopt);
  }
}

TEST(SectionedList, RowsKeepTheirSectionRelativeRowAndSectionIndexInOrder) {
  const auto list = Sample();
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.SectionKeys(), (std::vector<std::string>{"b", "a"}));  // as given, not sorted
  EXPECT_EQ(Flat(list), (std::vector<std::string>{"b/1 0 0", "b/2 1 0", "a/3 0 1"}));
  // IndexOf counts over all the sections: key 3 is row 0 of its own section, but two rows of "b"
  // come before it.
  EXPECT_EQ(list.IndexOf(3), 2);
  // The fields are section, key, value, row within the section and section index, in that order.
  EXPECT_EQ(list.FindEntry(2), (Entry{"b", 2, "two", 1, 0}));
  EXPECT_EQ(list.RowsOf("a").size(), 1U);
}

TEST(SectionedList, FromRowsGroupsBySectionInOrderOfFirstAppearance) {
  // The second "b" row comes after the "a" row here. Grouping moves it up to its section, while
  // "b" stays first because it appeared first.
  const std::vector<Triple> rows{{"b", 1, "one"}, {"a", 3, "three"}, {"b", 2, "two"}};
  EXPECT_EQ(List::FromRows(rows), Sample());
}

TEST(SectionedList, RemoveDropsTheKeyKeepsEmptySectionsAndAnAbsentKeyGivesAnEqualSnapshot) {
  const auto list = Sample();
  // Compares the contents, not the pointers: removing an unknown key is no error and gives a list
  // equal to the original.
  EXPECT_EQ(*list.Remove(99), list);
  const auto removed = list.Remove(3);
  EXPECT_EQ(Flat(*removed), (std::vector<std::string>{"b/1 0 0", "b/2 1 0"}));
  // Section "a" lost its only row but stays listed, so the index of a section does not shift when
  // rows go.
  EXPECT_EQ(removed->SectionKeys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(removed->IndexOf(3), std::nullopt);
  EXPECT_EQ(list.Count(), 3);  // the snapshot itself never changes
}

// The new row takes the place of the row now at that flat index and joins its section. At the
// index equal to the count there is no such row, and the last section takes it.
TEST(SectionedList, InsertPlacesTheRowBeforeTheIndexedRowInItsSection) {
  struct Case {
    const char* name;
    List list;
    int index;
    std::vector<std::string> expected;
  };
  // In Sample(), index 2 is a/3, so the new row becomes row 0 of "a" and key 3 moves to row 1.
  // Insert therefore cannot append to "b", which ends at the same flat index; InsertAt can.
  const Case cases[] = {
      {"at a section's first row: row 0, no new section", Sample(), 2, {"b/1 0 0", "b/2 1 0", "a/9 0 1", "a/3 1 1"}},
      {"inside a section", Sample(), 1, {"b/1 0 0", "b/9 1 0", "b/2 2 0", "a/3 0 1"}},
      {"at the count: appended to the last section", Sample(), 3, {"b/1 0 0", "b/2 1 0", "a/3 0 1", "a/9 1 1"}},
      {"at the count into an empty last section",
       List({{"b", {{1, "one"}}}, {"e", {}}}),
       1,
       {"b/1 0 0", "e/9 0 1"}},
      {"into a list whose only section is empty", List(List::Sections{{"e", {}}}), 0, {"e/9 0 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto inserted = c.list.Insert(c.index, 9, "nine");
    EXPECT_EQ(Flat(*inserted), c.expected);
    EXPECT_EQ(inserted->SectionKeys(), c.list.SectionKeys());
    // Whichever section takes the row, its flat index is the one that was asked for.
    EXPECT_EQ(inserted->IndexOf(9), c.index);
  }
}

TEST(SectionedList, InsertAtNamesTheSectionAndAddsOneTheSnapshotLacks) {
  const auto list = Sample();
  // Row 2 equals the number of rows in "b", which means appending there.
  EXPECT_EQ(Flat(*list.InsertAt("b", 2, 9, "nine")), (std::vector<std::string>{"b/1 0 0", "b/2 1 0", "b/9 2 0", "a/3 0 1"}));
  EXPECT_EQ(Flat(*list.InsertAt("b", 0, 9, "nine")), (std::vector<std::string>{"b/9 0 0", "b/1 1 0", "b/2 2 0", "a/3 0 1"}));
  // An unknown section is added after the existing ones, here with section index 2.
  EXPECT_EQ(Flat(*list.InsertAt("c", 0, 9, "nine")), (std::vector<std::string>{"b/1 0 0", "b/2 1 0", "a/3 0 1", "c/9 0 2"}));
  // The first row of an empty list.
  const auto first = List().InsertAt("a", 0, 9, "nine");
  EXPECT_EQ(Flat(*first), std::vector<std::string>{"a/9 0 0"});
}

// An insert position may equal the current size but not pass it: 0..3 for the three flat rows,
// 0..1 for the single row of "a", and only 0 for a section that does not exist yet.
TEST(SectionedList, PositionsOutsideTheRowsAreIndexFailures) {
  const auto list = Sample();
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)list.Insert(4, 9, "x"); }, "flat row index 4 is outside 0..3");
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)list.Insert(-1, 9, "x"); }, "flat row index -1 is outside 0..3");
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)list.InsertAt("a", 2, 9, "x"); },
                                                "row of the section 2 is outside 0..1");
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)list.InsertAt("new", 1, 9, "x"); },
                                                "row of a new section 1 is outside 0..0");
  // Index 0 would be in range for an empty list, but there is no section to take the row, so the
  // failure has its own message and points to InsertAt.
  testsupport::ExpectFailure<std::out_of_range>(
      [&] { (void)List().Insert(0, 9, "x"); },
      "flat row index 0 has no section to go to: the list has none (name one with InsertAt)");
}

// Keys may repeat across sections. The look-ups go by flat order, so the row in "a" hides the one
// in "b".
TEST(SectionedList, ARepeatedKeyIsFoundAtItsFirstRow) {
  const List list({{"a", {{1, "first"}}}, {"b", {{1, "second"}}}});
  EXPECT_EQ(list.IndexOf(1), 0);
  EXPECT_EQ(list.FindEntry(1)->Value, "first");
}

}  // namespace
}  // namespace sectionedtests
