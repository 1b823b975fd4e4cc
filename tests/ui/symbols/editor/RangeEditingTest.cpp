// Range value editing: the five value kinds loaded into an edit state and written back, from either
// reference side, in exact decimal arithmetic; the positions written stay on the member; and the
// order of a span row's items.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/editor/RangeEditing.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace {

using editortest::Feet;
using editortest::KilonewtonsPerMetre;
using editortest::Metres;
using engine::records::RangeInputValue;
using numeric::Quantity;
using ui::sketch::ValueEditState;
using ui::symbols::RangeEditing;

// The start may lie beyond the end: the reversed cases pass 9.9 and 2, as seen from the member's
// far side. The two load values differ so that a mix-up of start and end shows.
RangeInputValue Range(double start, double end) {
  return engine::records::ToRangeInputValue(Metres(start), KilonewtonsPerMetre(-3), Metres(end),
                                            KilonewtonsPerMetre(-5));
}

TEST(RangeEditingTest, DistancesAreWorkedInExactDecimals) {
  EXPECT_EQ(0.1, RangeEditing::Difference(10.0, 9.9));
  EXPECT_NE(0.1, 10.0 - 9.9) << "the double alone gives 0.09999999999999964";
  // Plain doubles miss these two as well: 0.3 - 0.1 gives 0.19999999999999998 and 1.1 + 2.2 gives
  // 3.3000000000000003.
  EXPECT_EQ(0.2, RangeEditing::Difference(0.3, 0.1));
  EXPECT_EQ(3.3, RangeEditing::Sum(1.1, 2.2));
}

TEST(RangeEditingTest, EachKindLoadsItsNumberUnitAndLimitFromEitherSide) {
  // Kinds 1 and 2 are the start and end load and have no limit. Forward, kind 3 is the start
  // position, limited by the end, and kind 4 the length 9.9 - 2 = 7.9, limited by the 10 - 2 = 8
  // left on the member; reversed, these two change places. Kind 5 is the gap from the position
  // nearer the far end, 10 - 9.9 = 0.1, again limited to 8.
  struct Case {
    int kind;
    bool reversed;
    double entered;
    std::optional<double> limit;
    bool isLoadValue;
  };
  // Extent 10 m; start 2 and end 9.9 m, or the other way round when reversed.
  const Case cases[] = {
      {1, false, -3.0, std::nullopt, true}, {1, true, -3.0, std::nullopt, true},
      {2, false, -5.0, std::nullopt, true}, {2, true, -5.0, std::nullopt, true},
      {3, false, 2.0, 9.9, false},          {3, true, 7.9, 8.0, false},
      {4, false, 7.9, 8.0, false},          {4, true, 2.0, 9.9, false},
      {5, false, 0.1, 8.0, false},          {5, true, 0.1, 8.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.reversed ? " reversed" : ""));
    ValueEditState state;
    RangeEditing::ComputeByKind(state, c.reversed ? Range(9.9, 2) : Range(2, 9.9), c.kind, Metres(10), c.reversed);
    // No case expects -99, so a state left without a number fails here instead of being
    // dereferenced while empty.
    EXPECT_EQ(c.entered, state.Entered().value_or(-99)) << "exact, not within a tolerance";
    EXPECT_EQ(c.isLoadValue ? KilonewtonsPerMetre(0).Unit() : Metres(0).Unit(), state.Unit());
    // This has to stop the case on a mismatch, since the limit is dereferenced below whenever one
    // is expected.
    ASSERT_EQ(c.limit.has_value(), state.UpperLimit().has_value());
    if (c.limit) {
      EXPECT_EQ(*c.limit, state.UpperLimit()->Value());
    }
  }
}

TEST(RangeEditingTest, DistancesFromTheFarEndAreShownInTheEntryUnit) {
  RangeInputValue range = Range(2, 9.9);
  // Only the entry unit changes; the positions themselves stay in metres, so the 0.1 m gap must
  // come out converted, as about 0.328 ft. The conversion is why this check has a tolerance.
  range.PositionUnit = Feet(0).Unit();
  ValueEditState state;
  RangeEditing::ComputeByKind(state, range, 5, Metres(10), false);
  EXPECT_EQ(Feet(0).Unit(), state.Unit());
  EXPECT_NEAR(0.1 / 0.3048, *state.Entered(), 1e-12);
}

TEST(RangeEditingTest, ANegativeComputedDistanceIsReportedAndShown) {
  // Under the soft guard a failed check is collected as a message and the work goes on, so the
  // value can be read afterwards; a strict guard would throw.
  const testsupport::CapturedReports reports(services::Guard::Soft());
  ValueEditState state;
  RangeEditing::ComputeByKind(state, Range(2, 11), 5, Metres(10), false);
  // The end at 11 m lies past the 10 m extent, and 10 - 11 = -1 is loaded as it is, not held at 0.
  EXPECT_EQ(-1.0, *state.Entered());
  EXPECT_EQ(1u, reports->messages.size());
}

TEST(RangeEditingTest, EachKindWritesBackAndKeepsThePositionsInOrderFromItsSide) {
  // The edited position wins and the other is moved onto it when their order would break: start at
  // or before end when forward, end at or before start when reversed. For example, -1 in kind 3
  // reversed puts the start at 2 - 1 = 1, before the end at 2, so the end becomes 1 too. A length
  // of 9 from the start at 2 would reach 11 and is held at 10.
  struct Case {
    const char* name;
    int kind;
    bool reversed;
    double edited;
    double start;  // expected, m
    double end;
  };
  // Extent 10 m; start 2, end 9.9 (reversed: start 9.9, end 2).
  const Case cases[] = {
      {"start position", 3, false, 3.0, 3.0, 9.9},
      {"start position past the end moves the end along", 3, false, 9.95, 9.95, 9.95},
      {"start from the end (reversed)", 3, true, 3.0, 5.0, 2.0},
      {"start brought before the end (reversed) takes the end along", 3, true, -1.0, 1.0, 1.0},
      {"end as a length from the start", 4, false, 5.0, 2.0, 7.0},
      {"end length beyond the extent is held at it", 4, false, 9.0, 2.0, 10.0},
      {"end position (reversed)", 4, true, 4.0, 9.9, 4.0},
      {"end past the start (reversed) takes the start along", 4, true, 9.95, 9.95, 9.95},
      {"distance of the end from the far end", 5, false, 0.5, 2.0, 9.5},
      {"far-end distance beyond the extent: end at 0, start onto it", 5, false, 12.0, 0.0, 0.0},
      {"distance of the start from the far end (reversed)", 5, true, 0.5, 9.5, 2.0},
      {"far-end distance beyond the extent (reversed): start held at 0, end onto it", 5, true, 12.0, 0.0, 0.0},
  };
  // One capture spans all the cases, so the count after the loop is the total: the two edits of 12
  // give 10 - 12 = -2 and report once each, while clamping in the other kinds reports nothing.
  const testsupport::CapturedReports reports(services::Guard::Soft());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RangeInputValue range = c.reversed ? Range(9.9, 2) : Range(2, 9.9);
    RangeEditing::ApplyByKind(range, Metres(c.edited), c.kind, Metres(10), c.reversed);
    EXPECT_DOUBLE_EQ(c.start, range.StartPosition.BaseValue());
    EXPECT_DOUBLE_EQ(c.end, range.EndPosition.BaseValue());
  }
  EXPECT_EQ(2u, reports->messages.size()) << "the two negative far-end distances";
  // Load values go in as typed.
  RangeInputValue range = Range(2, 9.9);
  // The loads keep their typed sign, and the reversed flag in the second call does not redirect
  // kind 2 to the start.
  RangeEditing::ApplyByKind(range, KilonewtonsPerMetre(-4), 1, Metres(10), false);
  RangeEditing::ApplyByKind(range, KilonewtonsPerMetre(7), 2, Metres(10), true);
  EXPECT_EQ(KilonewtonsPerMetre(-4), range.StartValue);
  EXPECT_EQ(KilonewtonsPerMetre(7), range.EndValue);
}

TEST(RangeEditingTest, ATypedFarEndDistanceComesBackExactly) {
  RangeInputValue range = Range(2, 9.9);
  RangeEditing::ApplyByKind(range, Metres(0.3), 5, Metres(10), false);
  // The end is written as 10 - 0.3 = 9.7 and read back as 10 - 9.7; in doubles that second step
  // would give 0.3000000000000007, so both directions need the decimal arithmetic.
  EXPECT_EQ(9.7, range.EndPosition.Value());
  ValueEditState state;
  RangeEditing::ComputeByKind(state, range, 5, Metres(10), false);
  EXPECT_EQ(0.3, *state.Entered());
}

TEST(RangeEditingTest, EveryWrittenPositionLiesOnTheMember) {
  // Needed because a far-end distance of 15 on the 10 m member is reported; a strict guard would
  // throw before the positions could be checked.
  const testsupport::CapturedReports reports(services::Guard::Soft());
  for (const int kind : {3, 4, 5}) {
    for (const bool reversed : {false, true}) {
      // The values cover a negative entry, zero, one within the member and one beyond its extent,
      // for each kind from both sides.
      for (const double edited : {-5.0, 0.0, 5.0, 15.0}) {
        SCOPED_TRACE(std::to_string(kind) + (reversed ? " reversed " : " ") + std::to_string(edited));
        RangeInputValue range = reversed ? Range(9.9, 2) : Range(2, 9.9);
        RangeEditing::ApplyByKind(range, Metres(edited), kind, Metres(10), reversed);
        for (const Quantity& position : {range.StartPosition, range.EndPosition}) {
          EXPECT_GE(position.BaseValue(), 0.0);
          EXPECT_LE(position.BaseValue(), 10.0);
        }
      }
    }
  }
}

TEST(RangeEditingTest, TheRestoringCopyKeepsTheDisplayUnitOfThePositionItOverwrites) {
  RangeInputValue range = Range(2, 9.9);
  range.EndPosition = Metres(9.9).WithDisplayUnit(Feet(0).Unit());
  // A start of 9.95 passes the end at 9.9, so the end is overwritten with the start's position. It
  // must still show in feet, while the start keeps its metres.
  RangeEditing::ApplyByKind(range, Metres(9.95), 3, Metres(10), false);
  EXPECT_DOUBLE_EQ(9.95, range.EndPosition.BaseValue());
  EXPECT_EQ(Feet(0).Unit(), range.EndPosition.EffectiveDisplayUnit());
  EXPECT_EQ(Metres(0).Unit(), range.StartPosition.EffectiveDisplayUnit());
}

TEST(RangeEditingTest, AKindOutsideOneToFiveFailsNamingIt) {
  for (const int kind : {0, 6}) {
    SCOPED_TRACE(kind);
    // No reports are captured in this test, so the guard throws instead of collecting a message.
    ValueEditState state;
    RangeInputValue range = Range(2, 9.9);
    try {
      RangeEditing::ComputeByKind(state, range, kind, Metres(10), false);
      // Reached only when nothing was thrown; the try block is used instead of EXPECT_THROW
      // because the message has to name the kind.
      FAIL() << "expected a strict guard failure";
    } catch (const services::StrictGuardFailure& failure) {
      EXPECT_NE(std::string::npos, std::string(failure.what()).find("kind " + std::to_string(kind)));
    }
    EXPECT_THROW(RangeEditing::ApplyByKind(range, Metres(1), kind, Metres(10), false), services::StrictGuardFailure);
  }
}

TEST(RangeEditingTest, AsTheScenesValueRulesItEditsTheLoadOfADistributedLoadElementOnly) {
  const RangeEditing rules;
  ui::symbols::InputValueElement element(Range(2, 9.9));
  ValueEditState state;
  // Through the rules object the kinds mean the same as in the static calls: kind 5 again loads 10
  // - 9.9 = 0.1, and the edit below changes the element's own record.
  rules.CreateEditState(state, element, 5, Metres(10), false);
  EXPECT_EQ(0.1, *state.Entered());
  rules.ApplyValue(element, 3, Metres(4), Metres(10), false, 4.0);
  EXPECT_EQ(Metres(4), element.AsRangeInputValue()->StartPosition);
  ui::symbols::InputValueElement point(
      engine::records::ToInputValue(Metres(1), editortest::Kilonewtons(1), std::nullopt));
  // A point load's element holds no range record, so even kind 1, a plain load value, fails with a
  // cast error.
  EXPECT_THROW(rules.CreateEditState(state, point, 1, Metres(10), false), services::InvalidCastError);
}

// --- Ordering a span row ---

class PositionedItem final : public ui::symbols::SpanLabelItem {
 public:
  explicit PositionedItem(double metres) : position_(Metres(metres)) {}
  [[nodiscard]] Quantity Position() const override { return position_; }
  [[nodiscard]] ui::symbols::ValueLabel& Label() override { return label_; }

 private:
  Quantity position_;
  ui::symbols::ValueLabel label_;
};

std::vector<std::shared_ptr<ui::symbols::SpanLabelItem>> Items(std::initializer_list<double> positions) {
  std::vector<std::shared_ptr<ui::symbols::SpanLabelItem>> items;
  // Each item is a separate object, so the test can follow it by pointer even when two positions
  // are equal.
  for (const double p : positions) items.push_back(std::make_shared<PositionedItem>(p));
  return items;
}

TEST(RangeEditingTest, OrderPairSwapsTheFirstTwoOfThreeByTheSideAndNeverMovesTheThird) {
  struct Case {
    double a, b;
    bool reversed;
    bool swapped;
  };
  // Forward swaps only when the first lies beyond the second; reversed swaps on a tie as well, so
  // 2 and 2 stay put forward and change places reversed. The third item, at 1, lies before both
  // others and would move if the whole row were sorted.
  const Case cases[] = {{3, 2, false, true}, {2, 3, false, false}, {2, 2, false, false},
                        {2, 2, true, true},  {3, 2, true, true},   {2, 3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + (c.reversed ? " reversed" : ""));
    auto items = Items({c.a, c.b, 1});
    // Copies of the pointers taken before the call; afterwards, finding the first item at index 1
    // means that the pair was swapped.
    const auto first = items[0];
    const auto third = items[2];
    RangeEditing::OrderPair(items, c.reversed);
    EXPECT_EQ(c.swapped, items[1] == first);
    EXPECT_EQ(third, items[2]);
  }
  auto two = Items({3, 2});
  const auto first = two[0];
  // No side is needed for two items, and they stay put even though 3 lies beyond 2.
  RangeEditing::OrderPair(two, std::nullopt);
  EXPECT_EQ(first, two[0]) << "two items stay as they are";
  auto three = Items({3, 2, 1});
  // With three items a side is required, because the order of a tied pair depends on it.
  EXPECT_THROW(RangeEditing::OrderPair(three, std::nullopt), services::StrictGuardFailure);
  // One item and four items fail even with a side given: a row has two or three.
  auto one = Items({1});
  EXPECT_THROW(RangeEditing::OrderPair(one, true), services::StrictGuardFailure);
  auto four = Items({1, 2, 3, 4});
  EXPECT_THROW(RangeEditing::OrderPair(four, true), services::StrictGuardFailure);
}

}  // namespace
