// ValueEditState: loading quantities into their display unit, the limit test with its tolerance,
// and the unit of a state. Expected numbers are worked by hand from the exact unit definitions
// (1 ft = 0.3048 m, 1 in = 25.4 mm, 1 lbf = 4.4482216152605 N, 1 kip = 1000 lbf,
// 1 ksi = 6894757.293168361 Pa) and rounded by hand to 5 significant digits.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::sketch {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using numeric::UnitKey;

// Follows a quantity through the edit state: SetQuantity stores it as a number in its display
// unit, GetQuantity rebuilds a quantity from that number and unit, and IsEntryInvalid puts the
// stored number to the same test that ViolatesLimits applies to a quantity passed in. Limits,
// validator, unit and kind tag are held by the state, so each test sets them before it asks. In
// the helper the value is measured in the first unit and the last one only says how to show it:
// Shown(m, 1, foot) is one metre, not one foot.
Quantity Shown(const UnitKey& unit, double value, const UnitKey& display) { return Quantity(unit, display, value); }

TEST(ValueEditState, SetQuantityKeepsFiveSignificantDigitsOnlyWhenItConverts) {
  const UnitKey m = UnitDefinitions::Metre().Key;
  const UnitKey kn = UnitDefinitions::Kilonewton().Key;
  const UnitKey kip = UnitDefinitions::Kip().Key;
  struct Case {
    const char* source;
    Quantity quantity;
    // Given in the display unit, not in the unit the quantity was made with.
    double expected;
  } const cases[] = {
      {"1 m = 3.280839895 ft", Shown(m, 1, UnitDefinitions::Foot().Key), 3.2808},
      {"1 m = 39.37007874 in", Shown(m, 1, UnitDefinitions::Inch().Key), 39.37},
      {"2 m = 6.561679790 ft", Shown(m, 2, UnitDefinitions::Foot().Key), 6.5617},
      {"2.5 kN = 0.5620224 kip", Shown(kn, 2.5, kip), 0.56202},
      {"10 kN = 2.2480894 kip", Shown(kn, 10, kip), 2.2481},
      {"100 kN m = 73.756215 kip ft",
       Shown(UnitDefinitions::KilonewtonMetre().Key, 100, UnitDefinitions::KipFoot().Key), 73.756},
      {"250 MPa = 36.259415 ksi",
       Shown(UnitDefinitions::Megapascal().Key, 250, UnitDefinitions::KipPerSquareInch().Key), 36.259},
      {"2 m = 2000 mm exactly", Shown(m, 2, UnitDefinitions::Millimetre().Key), 2000},
      // 1.03125 lies halfway between 1.0312 and 1.0313; the even neighbour wins.
      {"1031.25 mm = 1.03125 m, halfway", Shown(UnitDefinitions::Millimetre().Key, 1031.25, m), 1.0312},
      {"1/3 m in its own unit keeps every digit", Quantity(m, 1.0 / 3.0), 1.0 / 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ValueEditState state;
    state.SetQuantity(c.quantity);
    EXPECT_EQ(c.quantity.EffectiveDisplayUnit(), state.Unit());
    // Compared without a tolerance, because the rounded number itself must be stored: 3.2808 for
    // one metre in feet, not 3.280839895.
    EXPECT_EQ(c.expected, state.Entered());
    // What comes back is built from the rounded number, so it is not quite what went in: 3.2808 ft
    // is about 0.999988 m.
    EXPECT_EQ(Quantity(c.quantity.EffectiveDisplayUnit(), c.expected), state.GetQuantity());
  }

  // An absent quantity clears the number and keeps the unit.
  ValueEditState state;
  // The state needs a number and a unit first; on a new state the checks below could not tell a
  // cleared number from one never set.
  state.SetQuantity(Shown(m, 1, UnitDefinitions::Foot().Key));
  state.SetQuantity(std::nullopt);
  EXPECT_FALSE(state.Entered());
  EXPECT_FALSE(state.GetQuantity());
  EXPECT_EQ(UnitDefinitions::Foot().Key, state.Unit());
}

// The tolerance is the sum of both magnitudes times 2e-15, so it scales with the values. Near 1 m
// it is about 4e-15, and a gap of 1.1e-16 counts as equal, which satisfies an inclusive limit and
// violates an exclusive one. Against a limit of 0 it nearly vanishes: for -1e-20 m it is 2e-35,
// and the value violates.
TEST(ValueEditState, LimitsCompareSiValuesWithinTheErrorBoundTolerance) {
  const UnitKey m = UnitDefinitions::Metre().Key;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* source;
    std::optional<Quantity> lower;
    // Concerns the lower limit alone. The upper one accepts equality, as 10 kN under 10000 N
    // shows.
    bool exclusive;
    std::optional<Quantity> upper;
    Quantity value;
    // NaN and the infinities count as violations even where no limit stands in their way, such as
    // +inf with only a lower limit.
    bool violates;
  } const cases[] = {
      {"10 kN under an upper 10000 N: equal SI values", std::nullopt, false,
       Quantity(UnitDefinitions::Newton().Key, 10000), Quantity(UnitDefinitions::Kilonewton().Key, 10), false},
      {"10.001 kN over an upper 10000 N", std::nullopt, false, Quantity(UnitDefinitions::Newton().Key, 10000),
       Quantity(UnitDefinitions::Kilonewton().Key, 10.001), true},
      // |d| = 1.1e-16 lies within (1 + 0.9999999999999999) x 2e-15.
      {"0.9999999999999999 m over an inclusive lower 1 m", Quantity(m, 1), false, std::nullopt,
       Quantity(m, 0.9999999999999999), false},
      {"0.9999999999999999 m over an exclusive lower 1 m", Quantity(m, 1), true, std::nullopt,
       Quantity(m, 0.9999999999999999), true},
      {"1 m over an exclusive lower 1 m", Quantity(m, 1), true, std::nullopt, Quantity(m, 1), true},
      {"1.001 m over an exclusive lower 1 m", Quantity(m, 1), true, std::nullopt, Quantity(m, 1.001), false},
      // A zero limit adds nothing to the tolerance, which is then 1e-20 x 2e-15.
      {"-1e-20 m over an inclusive lower 0 m", Quantity(m, 0), false, std::nullopt, Quantity(m, -1e-20), true},
      {"-1e-20 m over an exclusive lower 0 m", Quantity(m, 0), true, std::nullopt, Quantity(m, -1e-20), true},
      {"39.37 in under an upper 1 m, in inches", std::nullopt, false, Quantity(m, 1),
       Quantity(UnitDefinitions::Inch().Key, 39.37), false},
      {"NaN with no limits", std::nullopt, false, std::nullopt, Quantity(m, std::nan("")), true},
      {"NaN between 0 and 10 m", Quantity(m, 0), false, Quantity(m, 10), Quantity(m, std::nan("")), true},
      {"+inf with only a lower limit", Quantity(m, 0), false, std::nullopt, Quantity(m, inf), true},
      {"-inf with only an upper limit", std::nullopt, false, Quantity(m, 10), Quantity(m, -inf), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ValueEditState state;
    state.SetLowerLimit(c.lower);
    state.SetIsLowerLimitExclusive(c.exclusive);
    state.SetUpperLimit(c.upper);
    EXPECT_EQ(c.violates, state.ViolatesLimits(c.value));
    // These quantities are shown in their own unit, so they are stored unrounded and both checks
    // must agree. Rounded to five digits, 0.9999999999999999 would become 1 and the tolerance
    // would go untested.
    state.SetQuantity(c.value);
    EXPECT_EQ(c.violates, state.IsEntryInvalid());
  }
}

TEST(ValueEditState, TheValidatorRunsFirstAndACloneHasNone) {
  const UnitKey m = UnitDefinitions::Metre().Key;
  ValueEditState state;
  state.SetLowerLimit(Quantity(m, 1));
  state.SetUpperLimit(Quantity(m, 5));
  state.SetKindTag(std::string(numeric::QuantityKindTags::Length));
  int calls = 0;
  bool answer = false;
  // Both locals are captured by reference, so changing answer later changes the verdict without
  // setting the validator again.
  state.SetValidator([&](const Quantity&) {
    ++calls;
    return answer;
  });
  EXPECT_TRUE(state.ViolatesLimits(Quantity(m, 3)));  // inside the limits, rejected by the validator
  answer = true;
  EXPECT_FALSE(state.ViolatesLimits(Quantity(m, 3)));
  EXPECT_TRUE(state.ViolatesLimits(Quantity(m, 9)));  // the validator accepts, the limit does not
  // One call per test, the one for 9 m included: the validator is asked even where a limit rejects
  // the value.
  EXPECT_EQ(3, calls);
  EXPECT_FALSE(state.IsEntryInvalid());  // nothing entered: nothing to check
  // The count stays at three, so an empty state is settled without asking the validator.
  EXPECT_EQ(3, calls);

  // 9 m lies over the upper limit of 5 m while the validator still accepts everything, so the last
  // check below can only succeed through the limits carried over to the copy.
  state.SetQuantity(Quantity(m, 9));
  const auto copy = state.Clone();
  EXPECT_FALSE(copy->Validator());
  EXPECT_EQ(state.Unit(), copy->Unit());
  EXPECT_EQ(state.Entered(), copy->Entered());
  EXPECT_EQ(state.LowerLimit(), copy->LowerLimit());
  EXPECT_EQ(state.UpperLimit(), copy->UpperLimit());
  EXPECT_EQ(state.KindTag(), copy->KindTag());
  EXPECT_TRUE(copy->IsEntryInvalid());
}

TEST(ValueEditState, GetUnitFallsBackToTheUsersUnitForTheKindAndNeedsOneOfTheTwo) {
  numeric::UnitPreferences preferences;
  preferences.SetUnit(numeric::QuantityKindTags::Force, UnitDefinitions::Kip().Key);
  ValueEditState state;
  state.SetKindTag(std::string(numeric::QuantityKindTags::Force));
  // No unit is set yet, so the kind tag picks the kip from the preferences.
  EXPECT_EQ(UnitDefinitions::Kip().Key, state.GetUnit(preferences));
  state.SetUnit(UnitDefinitions::Newton().Key);
  // The state's own unit wins, although the kind tag is still set.
  EXPECT_EQ(UnitDefinitions::Newton().Key, state.GetUnit(preferences));

  ValueEditState bare;
  ValueEditState unitless;
  unitless.SetQuantity(Quantity(UnitDefinitions::Metre().Key, 1));
  // SetQuantity stores number and unit together, so the unit has to be removed afterwards to reach
  // a number without one.
  unitless.SetUnit(std::nullopt);
  // A missing unit raises an error only when it is needed: GetQuantity on a state without a number
  // returns an empty optional, but a number with no unit cannot be read as a quantity.
  testsupport::ExpectFailures({
      {"no unit, no kind", [&] { (void)bare.GetUnit(preferences); },
       testsupport::FailsWith<services::InvalidOperationError>, "an edit state has neither a unit nor a kind tag"},
      {"a number without its unit", [&] { (void)unitless.GetQuantity(); },
       testsupport::FailsWith<services::InvalidOperationError>, "an edit state with an entered number has no unit"},
  });
}

}  // namespace
}  // namespace ui::sketch
