// Tests of the sectioned row index.
#include "util/core/SectionIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

using Index = SectionIndex<std::string, int, std::string>;

// Writes each row as section key, section number, slash and position, then H for a header, F for a
// footer, or a colon and the value. The header has position 0, so items count from 1: "s0/2:b" is
// the second item of s. Value is dereferenced only for item rows.
std::string Describe(const Index& index) {
  std::string text;
  for (const auto& row : index.Rows()) {
    text += row.Section + std::to_string(row.SectionNumber) + "/" + std::to_string(row.Position);
    text += row.Kind == SectionRowKind::Header ? "H" : row.Kind == SectionRowKind::Footer ? "F" : ":" + *row.Value;
    text += " ";
  }
  return text;
}

// The fixture flattens to seven rows: header s 0, a 1, b 2, footer s 3, header t 4, c 5, footer t
// 6.
Index TwoSections() {
  Index::Source source;
  source.Set("s", {{1, "a"}, {2, "b"}});
  source.Set("t", {{3, "c"}});
  return Index(source);
}

TEST(SectionIndex, FlattensSectionsIntoHeaderItemAndFooterRows) {
  const Index index = TwoSections();
  EXPECT_EQ(Describe(index), "s0/0H s0/1:a s0/2:b s0/3F t1/0H t1/1:c t1/2F ");
  EXPECT_EQ(index.ItemCount(), 3);
  EXPECT_EQ(index.SectionKeys(), (std::vector<std::string>{"s", "t"}));
  EXPECT_EQ(index.RowNumberOf(2), 2);
  // RowOf takes an item key, not a row number: row 3 is the footer of s, while key 3 belongs to c.
  EXPECT_EQ(index.RowOf(3)->Value, "c");
  EXPECT_FALSE(index.RowOf(9).has_value());
  EXPECT_TRUE(index.ItemsOf("none").empty());
  EXPECT_TRUE(Index::Empty().Rows().empty());
  EXPECT_EQ(Index::Empty().ItemCount(), 0);
}

TEST(SectionIndex, InsertAtPutsTheItemAfterTheRowAndClampsAtTheFooter) {
  struct Case {
    int row;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {0, "s0/0H s0/1:x s0/2:a s0/3:b s0/4F t1/0H t1/1:c t1/2F "},  // header: first
      {1, "s0/0H s0/1:a s0/2:x s0/3:b s0/4F t1/0H t1/1:c t1/2F "},  // after the item
      {3, "s0/0H s0/1:a s0/2:b s0/3:x s0/4F t1/0H t1/1:c t1/2F "},  // footer: last
      {6, "s0/0H s0/1:a s0/2:b s0/3F t1/0H t1/1:c t1/2:x t1/3F "},  // last footer of all
  };
  const Index index = TwoSections();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    const Index inserted = index.InsertAt(c.row, 7, "x");
    EXPECT_EQ(Describe(inserted), c.expected);
    EXPECT_EQ(inserted.RowOf(7)->Value, "x");
  }
  // InsertAt returns a new index, so the one it was called on still has its seven rows after all
  // four insertions.
  EXPECT_EQ(Describe(index), "s0/0H s0/1:a s0/2:b s0/3F t1/0H t1/1:c t1/2F ");
  try {
    (void)index.InsertAt(7, 7, "x");
    ADD_FAILURE() << "no failure";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "section row 7 is outside the 7 rows");
  }
}

// Section t comes before s because its first pair does; the later pair with 3 joins the existing t
// instead of opening a second one.
TEST(SectionIndex, GroupKeepsFirstOccurrenceOrderOfSections) {
  const std::vector<std::pair<std::string, int>> flat{{"t", 1}, {"s", 2}, {"t", 3}};
  const auto index = Index::Group(
      flat, [](const auto& p) { return p.first; },
      [](const auto& p) { return Index::Item{p.second, std::to_string(p.second)}; });
  EXPECT_EQ(Describe(index), "t0/0H t0/1:1 t0/2:3 t0/3F s1/0H s1/1:2 s1/2F ");
  const auto doubled = index.Map([](const std::string&, const std::vector<Index::Item>& items) {
    auto copy = items;
    // The range comes from items, not from copy, because a vector must not insert a range of its
    // own elements. Two items in t and one in s become four and two.
    copy.insert(copy.end(), items.begin(), items.end());
    return copy;
  });
  EXPECT_EQ(doubled.ItemCount(), 6);
}

}  // namespace
}  // namespace util
