// Tests of the item sets: identity by key, atomic replacement, and snapshots read on another
// thread while the set changes.
#include "engine/records/ItemSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/records/DesignInput.h"
#include "engine/records/InputValues.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"

namespace engine::records {
namespace {

using numeric::Quantity;
using U = numeric::UnitDefinitions;

InputValue Load(std::optional<std::string> id, double kilonewtons) {
  InputValue entry;
  entry.Id = std::move(id);
  entry.Value = Quantity::Of(U::Kilonewton().Key, kilonewtons);
  return entry;
}

TEST(ItemKeyComparer, EntriesAreTheSameOnlyByAPresentKey) {
  const InputValue a = Load("A", 1);
  const InputValue otherA = Load("A", 2);
  const InputValue noKey = Load(std::nullopt, 1);
  EXPECT_TRUE(ItemKeyComparer::Equals(a, otherA));
  EXPECT_FALSE(ItemKeyComparer::Equals(a, Load("B", 1)));
  EXPECT_FALSE(ItemKeyComparer::Equals(noKey, noKey));  // without a key, not even itself
  EXPECT_FALSE(ItemKeyComparer::Equals(noKey, a));
  EXPECT_FALSE(ItemKeyComparer::Equals(a, noKey));
  EXPECT_EQ(ItemKeyComparer::Hash(a), ItemKeyComparer::Hash(otherA));
  EXPECT_EQ(ItemKeyComparer::Hash(noKey), 0u);
}

TEST(ItemSet, AnEntryWhoseKeyIsPresentIsNotAddedAgain) {
  ItemSet<InputValue> set;
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_TRUE(set.Add(Load("A", 1)));
  const auto before = set.Snapshot();
  // An edited entry (same key, other value) is not a second entry: the set is unchanged.
  EXPECT_FALSE(set.Add(Load("A", 2)));
  EXPECT_EQ(set.Snapshot(), before);
  EXPECT_EQ(set.Count(), 1u);
  EXPECT_EQ((*set.Snapshot())[0]->Value, Quantity::Of(U::Kilonewton().Key, 1));

  // Entries without a key are all kept, and cannot be found or removed by key.
  EXPECT_TRUE(set.Add(Load(std::nullopt, 5)));
  EXPECT_TRUE(set.Add(Load(std::nullopt, 5)));
  EXPECT_EQ(set.Count(), 3u);
  EXPECT_TRUE(set.Contains("A"));
  EXPECT_FALSE(set.Contains("B"));

  EXPECT_TRUE(set.Remove("A"));
  EXPECT_FALSE(set.Remove("A"));
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_EQ(set.ToString(), "ItemSet[2]");
}

TEST(ItemSet, ReplaceSwapsTheEditedEntryInAtItsPlace) {
  ItemSet<InputValue> set;
  set.Add(Load("A", 1));
  set.Add(Load("B", 2));
  set.Add(Load("C", 3));
  const auto old = set.Snapshot();

  const InputValue edited = old->at(1)->With(&InputValue::Value, Quantity::Of(U::Kilonewton().Key, 20));
  EXPECT_TRUE(set.Replace(edited));
  const auto now = set.Snapshot();
  ASSERT_EQ(now->size(), 3u);
  EXPECT_EQ(*now->at(1)->Id, "B");
  EXPECT_TRUE(*now->at(1) == edited);
  EXPECT_EQ(now->at(0), old->at(0));  // the others are the same entries
  // The earlier snapshot still holds the entry as it was.
  EXPECT_EQ(old->at(1)->Value, Quantity::Of(U::Kilonewton().Key, 2));

  EXPECT_FALSE(set.Replace(Load("Z", 0)));
  EXPECT_FALSE(set.Replace(Load(std::nullopt, 0)));
  EXPECT_EQ(set.Snapshot(), now);

  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { set.Add(ItemSet<InputValue>::Entry()); }, "an item set holds entries, not an absent entry");
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { set.Replace(ItemSet<InputValue>::Entry()); }, "an item set holds entries, not an absent entry");
}

TEST(ItemSet, ClearEmptiesTheSetForEveryDesignThatSharesIt) {
  DesignInput design;
  design.PointLoads->Add(Load("A", 1));
  design.PointLoads->Add(Load("B", 2));
  const DesignInput clone = design;
  const auto before = design.PointLoads->Snapshot();
  clone.PointLoads->Clear();
  EXPECT_EQ(design.PointLoads->Count(), 0u);
  EXPECT_EQ(clone.PointLoads, design.PointLoads) << "the set keeps its identity";
  EXPECT_EQ(before->size(), 2u) << "an earlier snapshot keeps its entries";
  EXPECT_TRUE(design.PointLoads->Add(Load("A", 3))) << "a cleared key may be added again";
}

// One thread adds, replaces and removes entries while another takes snapshots and reads them.
// Every snapshot must be a consistent state: the entry that is only ever replaced is always
// there, keys are never doubled, and every entry is whole. Run under ThreadSanitizer as well.
TEST(ItemSet, SnapshotsStayConsistentWhileAnotherThreadChangesTheSet) {
  ItemSet<InputValue> set;
  set.Add(Load("anchor", 0));
  constexpr int kRounds = 2000;
  std::atomic<bool> writing{true};

  std::thread writer([&] {
    for (int i = 1; i <= kRounds; ++i) {
      const std::string key = "k" + std::to_string(i % 7);
      set.Add(Load(key, i));
      set.Replace(Load("anchor", i));
      if (i % 3 == 0) set.Remove(key);
    }
    writing = false;
  });

  int snapshotsRead = 0;
  double lastAnchor = 0;
  bool consistent = true;
  // Reads for as long as the writer works (and at least once after it has finished).
  for (bool more = true; consistent && more;) {
    more = writing;
    const auto snapshot = set.Snapshot();
    std::set<std::string> keys;
    bool sawAnchor = false;
    for (const auto& entry : *snapshot) {
      consistent = consistent && entry && entry->Id && keys.insert(*entry->Id).second;
      if (entry && entry->Id == "anchor") {
        sawAnchor = true;
        // Replacements arrive in order: the anchor's value never goes back.
        consistent = consistent && entry->Value.Value() >= lastAnchor;
        lastAnchor = entry->Value.Value();
      }
    }
    consistent = consistent && sawAnchor && snapshot->size() <= 8;
    ++snapshotsRead;
  }
  writer.join();

  EXPECT_TRUE(consistent);
  EXPECT_GE(snapshotsRead, 1);
  EXPECT_EQ(lastAnchor, kRounds);  // the last read came after the last replacement
  const auto last = set.Snapshot();
  EXPECT_TRUE(set.Contains("anchor"));
  EXPECT_EQ(set.Count(), last->size());
}

}  // namespace
}  // namespace engine::records
