// Tests of the entered loads and nodes and their factories.
#include "engine/records/InputValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MemberOrder.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/Quantities.h"

namespace engine::records {
namespace {

using numeric::Quantity;
using testing_support::ListsMembersInOrder;
using U = numeric::UnitDefinitions;

using testsupport::Metres;
using testsupport::Mm;
// Checks the three entry records by building them in two ways, empty by default and through the
// factory functions, and then reading, copying and comparing them. A factory stores the quantities
// as given, takes the position unit from the position passed in, sets the kind tag and makes a
// fresh identity. Edits go through With, which returns a changed copy, so the cases can hold
// source and result side by side. The cases share no state and can run in any order.
Quantity Kilonewtons(double v) { return Quantity::Of(U::Kilonewton().Key, v); }

TEST(InputValues, NewEntriesHoldNothing) {
  const InputValue point;
  // An optional counts as true as soon as it holds a value, so an Angle holding zero degrees would
  // fail here too.
  EXPECT_FALSE(point.Id || point.Kind || point.Category || point.Angle);
  EXPECT_EQ(point.Position, Quantity());
  EXPECT_EQ(point.PositionUnit, numeric::UnitKey());
  EXPECT_FALSE(point.ItemKey());

  const RangeInputValue range;
  EXPECT_FALSE(range.Id || range.Kind || range.Category || range.Angle || range.IsSelfWeight);
  const BoundInputValue node;
  EXPECT_FALSE(node.Id || node.Kind || node.SettlementY || node.SpringStiffness);

  // Default entries are equal because both identities are absent. Two entries from a factory are
  // not, as the next test shows.
  EXPECT_TRUE(point == InputValue{});
  EXPECT_TRUE(range == RangeInputValue{});
  EXPECT_TRUE(node == BoundInputValue{});
}

TEST(InputValues, EachFactoryCallMakesANewIdentity) {
  const InputValue a = ToInputValue(Metres(2), Kilonewtons(-10), std::nullopt);
  const InputValue b = ToInputValue(Metres(2), Kilonewtons(-10), std::nullopt);
  // An assertion, since the lines below dereference both identities.
  ASSERT_TRUE(a.Id && b.Id);
  EXPECT_EQ(a.Id->size(), 22u);
  EXPECT_EQ(b.Id->size(), 22u);
  EXPECT_NE(*a.Id, *b.Id);
  // The identity takes part in equality, so equal arguments still give unequal entries.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == b.With(&InputValue::Id, a.Id));  // the identity is the only difference
  // The identity is also the key by which an ItemSet recognises an entry.
  EXPECT_EQ(a.ItemKey(), a.Id);

  // Copying, unlike a factory call, keeps the identity, so the copy equals its source.
  const InputValue clone = a;
  EXPECT_TRUE(clone == a);
  EXPECT_EQ(a.Kind, std::string(ElementKindTags::Force));
  EXPECT_EQ(a.PositionUnit, U::Metre().Key);
  EXPECT_FALSE(a.Category);
}

TEST(InputValues, FactoriesSetTheirKindsAndLeaveTheRestAbsent) {
  const Quantity degrees30 = Quantity::Of(U::Degree().Key, 30);
  const InputValue force = ToInputValue(Metres(1), Kilonewtons(5), degrees30);
  EXPECT_EQ(force.Angle, degrees30);

  // A moment whatever unit its value has: the factory does not look at it.
  const InputValue moment = ToInputValueWithDefault(Mm(500), Kilonewtons(3));
  EXPECT_EQ(moment.Kind, std::string(ElementKindTags::Moment));
  EXPECT_FALSE(moment.Angle);
  EXPECT_EQ(moment.PositionUnit, U::Millimetre().Key);
  EXPECT_EQ(moment.Value, Kilonewtons(3));

  const Quantity q = Quantity::Of(U::KilonewtonPerMetre().Key, -2);
  // The ends need not be in order.
  const RangeInputValue range = ToRangeInputValue(Mm(3000), q, Metres(1), q * 2);
  EXPECT_EQ(range.Kind, std::string(ElementKindTags::Distributed));
  // The start position decides the unit: a start of 3000 mm and an end of 1 m give millimetres,
  // while the end keeps its own metres.
  EXPECT_EQ(range.PositionUnit, U::Millimetre().Key);
  // 3000 mm lies beyond 1 m, yet the factory neither swaps nor converts the ends.
  EXPECT_EQ(range.StartPosition, Mm(3000));
  EXPECT_EQ(range.EndPosition, Metres(1));
  EXPECT_EQ(range.EndValue, q * 2);
  EXPECT_FALSE(range.Angle || range.Category || range.IsSelfWeight);

  const BoundInputValue pinned = ToBoundInputValue(Metres(0), ElementKindTags::Pinned, std::nullopt);
  EXPECT_EQ(pinned.Kind, std::string(ElementKindTags::Pinned));
  EXPECT_FALSE(pinned.SpringStiffness);
  EXPECT_FALSE(pinned.SettlementY);
  const Quantity k = Quantity::Of(U::KilonewtonPerMetre().Key, 800);
  const BoundInputValue spring = ToBoundInputValue(Metres(4), ElementKindTags::Spring, k);
  EXPECT_EQ(spring.SpringStiffness, k);
  // The factory has no settlement argument, so a settlement has to be set afterwards.
  EXPECT_FALSE(spring.SettlementY);
}

TEST(InputValues, LocationFollowsThePositionButThePositionUnitDoesNot) {
  const InputValue entry = ToInputValue(Metres(2), Kilonewtons(1), std::nullopt);
  EXPECT_EQ(entry.Location(), entry.Position);

  // With changes the named field and nothing else: the position becomes 2500 mm, while the unit
  // recorded by the factory stays metres.
  const InputValue moved = entry.With(&InputValue::Position, Mm(2500));
  EXPECT_EQ(moved.Location(), Mm(2500));
  EXPECT_EQ(moved.PositionUnit, U::Metre().Key);
  EXPECT_EQ(entry.Location(), Metres(2));  // the source is unchanged
  EXPECT_EQ(moved.Id, entry.Id);           // an edit keeps the identity

  // The same length in another unit is another value.
  EXPECT_FALSE(entry == entry.With(&InputValue::Position, Mm(2000)));

  const RangeInputValue range = ToRangeInputValue(Metres(1), Kilonewtons(1), Metres(2), Kilonewtons(1));
  // A range is located by its start: moving it from 1 m to 1.5 m moves the location, and the end
  // at 2 m plays no part.
  EXPECT_EQ(range.With(&RangeInputValue::StartPosition, Metres(1.5)).Location(), Metres(1.5));
  const BoundInputValue node = ToBoundInputValue(Metres(3), ElementKindTags::Fixed, std::nullopt);
  EXPECT_EQ(node.With(&BoundInputValue::Position, Metres(3.5)).Location(), Metres(3.5));
}

TEST(InputValues, TextFormsListLocationAmongTheFields) {
  // The helper counts each " = " in the text, so empty entries are printed: a field value
  // containing that sequence would upset the count.
  EXPECT_TRUE(ListsMembersInOrder(InputValue{}.ToString(), "InputValue",
                                  {"Id", "Location", "Position", "Value", "PositionUnit", "Kind", "Category", "Angle"}));
  EXPECT_TRUE(ListsMembersInOrder(RangeInputValue{}.ToString(), "RangeInputValue",
                                  {"Id", "Location", "StartPosition", "StartValue", "EndPosition", "EndValue",
                                   "PositionUnit", "Kind", "Category", "Angle", "IsSelfWeight"}));
  EXPECT_TRUE(ListsMembersInOrder(BoundInputValue{}.ToString(), "BoundInputValue",
                                  {"Id", "Kind", "Location", "Position", "PositionUnit", "SettlementY",
                                   "SpringStiffness"}));
}

TEST(InputValues, LoadKindsAreForceMomentAndDistributed) {
  // Bound by reference so that the address check at the end compares the list itself; a copy would
  // have an address of its own.
  const auto& kinds = RangeInputValue::LoadKinds();
  // Stops the test on a wrong size, because the lines below index the list.
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], ElementKindTags::Force);
  EXPECT_EQ(kinds[1], ElementKindTags::Moment);
  EXPECT_EQ(kinds[2], ElementKindTags::Distributed);
  EXPECT_EQ(&kinds, &RangeInputValue::LoadKinds());  // made once
}

}  // namespace
}  // namespace engine::records
