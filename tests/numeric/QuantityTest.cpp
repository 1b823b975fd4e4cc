// Quantities: base values, display units, derived copies and clamping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "numeric/BoundedDouble.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "numeric/UnitTables.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace numeric {
namespace {

using U = UnitDefinitions;

using testsupport::ExpectFailure;

// Checks that a quantity, a value with its unit and an optional display unit, converts, copies,
// rounds and clamps without losing track of which unit is which. ExpectSame compares the three
// stored parts one by one, with no conversion, so 1 ft does not pass for 0.3048 m. The tests that
// use the custom unit call U::RegisterExtras() themselves before reading it, so neither depends on
// the other having run.
void ExpectSame(const Quantity& actual, double value, const UnitKey& unit, const std::optional<UnitKey>& display) {
  EXPECT_EQ(actual.Value(), value);
  EXPECT_EQ(actual.Unit(), unit);
  EXPECT_EQ(actual.DisplayUnit(), display);
}

TEST(Quantity, BaseValueConvertsIntoTheBaseUnitOfTheKind) {
  struct Case {
    const char* source;
    Quantity quantity;
    double expected;
  };
  U::RegisterExtras();
  const UnitDefinition foot = U::Foot();
  const auto footTerms = *foot.Key.Terms();
  // This key has neither kind nor symbol, so the conversion to 0.3048 can rest on the terms alone.
  // Terms() is dereferenced above, so the foot's key must carry terms.
  const UnitKey footByTerms(std::nullopt, std::nullopt, std::vector<UnitTerm>(footTerms.begin(), footTerms.end()));
  const Case cases[] = {
      {"1 ft = 0.3048 m (exact by definition)", Quantity::Of(U::Foot().Key, 1.0), 0.3048},
      {"2 kN = 2000 N", Quantity::Of(U::Kilonewton().Key, 2.0), 2000.0},
      {"5 m stays 5", Quantity::Of(U::Metre().Key, 5.0), 5.0},
      {"90 degrees = pi/2 rad", Quantity::Of(U::Degree().Key, 90.0), std::numbers::pi / 2},
      {"a unit without kind keeps its value", Quantity::Of(U::CustomUnit().Key, 7.0), 7.0},
      {"a key without a symbol but with the foot's terms", Quantity::Of(footByTerms, 1.0), 0.3048},
      {"the display unit does not matter", Quantity::Init(U::Inch().Key, U::Foot().Key, 12.0), 0.3048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.quantity.BaseValue(), c.expected);
    EXPECT_EQ(static_cast<double>(c.quantity), c.expected);
    EXPECT_EQ(c.quantity.ToBounded().Value(), c.expected);
    // The error figure equals the base value, 2000 for 2 kN. The expected values are all positive,
    // so the table does not settle what a negative value gives.
    EXPECT_EQ(c.quantity.ToBounded().Error(), c.expected);
  }
  // An unknown unit is refused when the base value is asked for. Building such a quantity works,
  // as the furlong in the display unit test shows.
  ExpectFailure<services::StrictGuardFailure>(
      [] { (void)Quantity::Of(UnitKey(QuantityKind::Length, std::string("furlong"), std::nullopt), 1.0).BaseValue(); },
      "Cannot convert from the unknown unit 'furlong'");
}

TEST(Quantity, FromBaseValueForms) {
  ExpectSame(Quantity::FromBaseValue(QuantityKind::Stress, 2.5), 2.5, U::Pascal().Key, std::nullopt);
  // The cast forces a number that has no base unit, and the message must then show that number.
  ExpectFailure<std::out_of_range>([] { (void)Quantity::FromBaseValue(static_cast<QuantityKind>(12), 1.0); },
                                   "No base unit for quantity kind Kind(12)");
  // 0.0254 m shown in inches: (120000 x 0.0254) / 3048 = 1.
  const Quantity inch = Quantity::FromBaseValueShownIn(U::Inch().Key, 0.0254);
  // The inch is kept as display unit while the value stays in metres, so 0.0254 is stored
  // unchanged.
  ExpectSame(inch, 0.0254, U::Metre().Key, U::Inch().Key);
  EXPECT_EQ(inch.DisplayValue(), 1.0);
  ExpectSame(U::Inch().Key.QuantityFromBaseValue(0.0254), 0.0254, U::Metre().Key, U::Inch().Key);
  U::RegisterExtras();
  // A unit without a kind has no other base to go to: 7 stays in the custom unit and no display
  // unit is set.
  ExpectSame(U::CustomUnit().Key.QuantityFromBaseValue(7.0), 7.0, U::CustomUnit().Key, std::nullopt);
  // ToQuantity reads the number in the key's own unit, so this is 3 ft, whereas
  // QuantityFromBaseValue would read it as 3 m.
  ExpectSame(U::Foot().Key.ToQuantity(3.0), 3.0, U::Foot().Key, std::nullopt);
  ExpectSame(Quantity::Create(U::Kip(), 4.0), 4.0, U::Kip().Key, std::nullopt);
  // A value within its error bound of zero is snapped to exactly zero.
  ExpectSame(Quantity::FromBounded(U::Metre().Key, BoundedDouble(1e-16, 1)), 0.0, U::Metre().Key, std::nullopt);
  // The same 1e-16 with an error of 0 is kept, so the snap to zero depends on the error and not on
  // how small the value is.
  ExpectSame(Quantity::FromBounded(U::Metre().Key, BoundedDouble(1e-16, 0)), 1e-16, U::Metre().Key, std::nullopt);
  ExpectSame(Quantity::FromBoundedBaseValue(QuantityKind::Force, BoundedDouble(-1e-16, 1)), 0.0, U::Newton().Key,
             std::nullopt);
}

TEST(Quantity, DisplayUnitsAreCheckedByKindOnlyWhenAsked) {
  const Quantity metre = Quantity::Of(U::Metre().Key, 1.0);
  ExpectFailure<services::StrictGuardFailure>([&] { (void)metre.WithDisplayUnitChecked(U::Newton().Key); },
                                              "A quantity of kind Length cannot be shown in a unit of kind Force");
  // The unchecked form accepts a length shown in newtons; callers that need matching kinds must
  // use WithDisplayUnitChecked.
  ExpectSame(metre.WithDisplayUnit(U::Newton().Key), 1.0, U::Metre().Key, U::Newton().Key);
  ExpectSame(metre.WithDisplayUnit(U::Foot().Key).WithDisplayUnitChecked(std::nullopt), 1.0, U::Metre().Key,
             std::nullopt);
  // The yard comes from the other quantity's own unit, since that one has no display unit; its
  // value 2 plays no part.
  ExpectSame(metre.WithDisplayUnitOf(Quantity::Of(U::Yard().Key, 2.0)), 1.0, U::Metre().Key, U::Yard().Key);
  // 1 m is 39.37007874015748 in; three significant digits of what the user sees.
  EXPECT_EQ(metre.WithDisplayUnit(U::Inch().Key).DisplayValue(), 39.37007874015748);
  // The text gives the shown value, then the value in its own unit, then the base value in
  // parentheses. Without a display unit the middle part falls away, as in the next check.
  EXPECT_EQ(metre.WithDisplayUnit(U::Inch().Key).ToString(), "39.37007874015748 in = 1 m (1 m)");
  EXPECT_EQ(Quantity::Of(U::Kilonewton().Key, 2.0).ToString(), "2 kN (2000 N)");

  UnitPreferences preferences;
  preferences.SetUnit(QuantityKindTags::Stress, U::KipPerSquareInch().Key);
  // This many pascals make exactly 1 kip per square inch, so the display value below can be
  // compared with ==.
  const Quantity stress = Quantity::FromBaseValue(QuantityKind::Stress, 6894757.293168361);
  ExpectSame(stress.WithPreferredDisplayUnit(QuantityKindTags::Stress, preferences), 6894757.293168361,
             U::Pascal().Key, U::KipPerSquareInch().Key);
  EXPECT_EQ(stress.WithPreferredDisplayUnit(QuantityKindTags::Stress, preferences).DisplayValue(), 1.0);
  // Without a choice for the tag the base unit is shown; a tag of another kind fails.
  ExpectSame(stress.WithDisplayUnitFrom(preferences, QuantityKindTags::SecondaryStress), stress.Value(),
             U::Pascal().Key, U::Pascal().Key);
  ExpectFailure<services::StrictGuardFailure>(
      [&] { (void)stress.WithPreferredDisplayUnit(QuantityKindTags::Length, preferences); },
      "A quantity of kind Stress cannot be shown in a unit of kind Length");
  // A display unit that is not registered keeps the quantity as it is.
  const Quantity odd = Quantity::Of(UnitKey(std::nullopt, std::string("furlong"), std::nullopt), 3.0);
  EXPECT_EQ(odd.WithPreferredDisplayUnit(QuantityKindTags::Length, preferences), odd);
}

TEST(Quantity, DerivedCopiesKeepWhatTheyDoNotChange) {
  const Quantity kip = Quantity::Init(U::Kilonewton().Key, U::Kip().Key, 2.0);
  // The factor acts on the value in its own unit: 2 kN becomes 1 kN, still shown in kips.
  ExpectSame(kip * 0.5, 1.0, U::Kilonewton().Key, U::Kip().Key);
  ExpectSame(kip.WithValue(3.0), 3.0, U::Kilonewton().Key, U::Kip().Key);
  // The new value is in the base unit, so the quantity moves to metres and the foot it was held in
  // becomes the display unit.
  ExpectSame(Quantity::Of(U::Foot().Key, 3.0).WithBaseValue(2.0), 2.0, U::Metre().Key, U::Foot().Key);
  const Quantity negativeZero = Quantity::Of(U::Metre().Key, -0.0).Abs();
  // -0.0 == 0.0 holds, so an equality check would miss a sign that Abs left behind.
  EXPECT_FALSE(std::signbit(negativeZero.Value()));
  EXPECT_EQ(Quantity::Of(U::Metre().Key, -4.0).Abs().Value(), 4.0);
  // 1 m is 39.37007874015748 in: 39.4 in to three digits of what is shown.
  ExpectSame(Quantity::Init(U::Metre().Key, U::Inch().Key, 1.0).RoundedInDisplayUnit(), 39.4, U::Inch().Key, U::Inch().Key);
  // Without a display unit the rounding is done in the own unit, 12.345 to 12.3 kN, and the result
  // names that unit for display as well.
  ExpectSame(Quantity::Of(U::Kilonewton().Key, 12.345).RoundedInDisplayUnit(), 12.3, U::Kilonewton().Key,
             U::Kilonewton().Key);
  // Equal quantities hash alike, whatever form their keys take.
  const Quantity bySymbol = Quantity::Init(UnitKey(std::nullopt, std::string("kilonewton"), std::nullopt), U::Kip().Key, 2.0);
  EXPECT_EQ(bySymbol, kip);
  EXPECT_EQ(std::hash<Quantity>{}(bySymbol), std::hash<Quantity>{}(kip));
}

TEST(Quantity, ClampKeepsTheBaseValueWithinTheBoundsShownInTheOwnUnit) {
  const double twoPi = 2 * std::numbers::pi;
  Quantity above = Quantity::Init(U::Degree().Key, U::Degree().Key, 400.0);
  // Clamp changes its argument in place, and the bounds are in the base unit: 400 degrees are
  // about 6.98 rad, above 2 pi = 6.28. The clamped value is stored in radians but still shown in
  // degrees.
  Quantity::Clamp(above, -twoPi, twoPi);
  ExpectSame(above, twoPi, U::Radian().Key, U::Degree().Key);
  EXPECT_EQ(above.DisplayValue(), 360.0);
  // No display unit is set here, so the degree has to be taken over from the own unit once the
  // value is stored in radians.
  Quantity below = Quantity::Of(U::Degree().Key, -400.0);
  Quantity::Clamp(below, -twoPi, twoPi);
  ExpectSame(below, -twoPi, U::Radian().Key, U::Degree().Key);
  // 30 degrees, about 0.52 rad, lie within the bounds, so value and both units must stay as they
  // were, with no rewrite into radians.
  Quantity inside = Quantity::Init(U::Degree().Key, U::Radian().Key, 30.0);
  Quantity::Clamp(inside, -twoPi, twoPi);
  ExpectSame(inside, 30.0, U::Degree().Key, U::Radian().Key);
  // NaN compares false with both bounds, so it counts as inside and keeps its unit.
  Quantity notANumber = Quantity::Of(U::Degree().Key, std::numeric_limits<double>::quiet_NaN());
  Quantity::Clamp(notANumber, -twoPi, twoPi);
  EXPECT_TRUE(std::isnan(notANumber.Value()));
  EXPECT_EQ(notANumber.Unit(), U::Degree().Key);
}

}  // namespace
}  // namespace numeric
