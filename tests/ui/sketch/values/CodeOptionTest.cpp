// The design-code option table: its order, which options each code offers, and record equality.
#include "ui/sketch/values/CodeOption.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/checks/strengths/DesignCode.h"

namespace ui::sketch {
namespace {

using engine::checks::DesignCodeKey;

// Walks the table from front to back and keeps the id of each option that applies to the code, so
// comparing the result checks order as well as membership. A code that no option accepts gives an
// empty list.
std::vector<int> IdsFor(std::string_view code) {
  std::vector<int> ids;
  for (const CodeOption& option : CodeOption::All()) {
    if (option.AppliesTo(code)) ids.push_back(option.Id());
  }
  return ids;
}

TEST(CodeOptionTable, HoldsTheFifteenOptionsInOrderWithTheirCodes) {
  std::vector<int> ids;
  std::set<std::string> keys;
  for (const CodeOption& option : CodeOption::All()) {
    ids.push_back(option.Id());
    keys.insert(option.Key());
  }
  // 12 comes before 11: the order is the position in the table, so sorting the table by id would
  // break this.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15}), ids);
  // The set drops repeats, so two options sharing a key would leave it smaller than the table.
  EXPECT_EQ(CodeOption::kCount, keys.size());

  EXPECT_EQ((std::vector<int>{1, 2, 10, 12, 13, 14, 15}), IdsFor(DesignCodeKey::AllowableStress));
  EXPECT_EQ((std::vector<int>{1, 2, 10, 12, 13, 14, 15}), IdsFor(DesignCodeKey::StrengthDesign));
  EXPECT_EQ((std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13}), IdsFor(DesignCodeKey::PartialFactor));
  EXPECT_TRUE(IdsFor("unknown").empty());
}

TEST(CodeOptionTable, RecordsAreEqualOnlyWithTheSameCodeList) {
  const CodeOption& first = CodeOption::All()[0];
  const CodeOption copy = first.Clone();
  EXPECT_TRUE(copy == first);
  EXPECT_EQ(first.GetHashCode(), copy.GetHashCode());

  // The new list holds equal strings but is a separate object. Equality goes by which list is
  // held, not by its contents, and a clone keeps the original's list.
  CodeOption sameCodesNewList = first.Clone();
  sameCodesNewList.SetCodes(std::make_shared<const std::vector<std::string>>(*first.Codes()));
  EXPECT_FALSE(sameCodesNewList == first);
  EXPECT_TRUE(sameCodesNewList != first);

  struct Change {
    const char* name;
    void (*apply)(CodeOption&);
  };
  const Change changes[] = {
      {"id", [](CodeOption& o) { o.SetId(99); }},
      {"title", [](CodeOption& o) { o.SetTitle(o.Title() + "!"); }},
      {"key", [](CodeOption& o) { o.SetKey("other"); }},
  };
  for (const Change& change : changes) {
    // A fresh clone for each change leaves exactly one member different, so an ignored member
    // cannot hide behind an earlier change.
    CodeOption changed = first.Clone();
    change.apply(changed);
    EXPECT_FALSE(changed == first) << change.name;
  }
  EXPECT_TRUE(CodeOption() == CodeOption());
}

TEST(CodeOptionTable, TextFormNamesTheTypeAndItsMembers) {
  const std::string text = CodeOption::All()[1].ToString();
  // Position 0 pins the start of the text; the title's own wording stays unchecked.
  EXPECT_EQ(0U, text.find("CodeOption { Id = 2, Title = ")) << text;
  EXPECT_NE(std::string::npos, text.find("Key = slenderness, Codes = [ASD, LRFD] }")) << text;
}

}  // namespace
}  // namespace ui::sketch
