// Decimal quantities: the stored form of record values, resolved through their unit text.
#include <gtest/gtest.h>

#include <string>

#include "numeric/BoundedDouble.h"
#include "numeric/DecimalQuantity.h"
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

TEST(DecimalQuantity, EveryFamilyUnitSurvivesTheRoundTripThroughItsStoredText) {
  // The units come from the tables, so one added there is covered here without an edit to this
  // test.
  for (const UnitFamily& family : UnitTables::FamiliesByKind()) {
    for (const UnitDefinition* unit : family.Units) {
      SCOPED_TRACE(unit->Symbol);
      // 1.5 is exact in binary and in decimal, so the round trip adds no rounding and can be
      // compared for equality.
      const Quantity original = Quantity::Init(unit->Key, unit->Key, 1.5);
      const DecimalQuantity stored = DecimalQuantity::FromQuantity(original);
      EXPECT_EQ(stored.UnitSymbol(), unit->Symbol);
      EXPECT_EQ(stored.ToQuantity(), original);
      // The alternate text is optional; where there is one, it must lead to the same key as the
      // symbol.
      if (unit->AlternateText) {
        const DecimalQuantity byAlternate(Decimal(2), *unit->AlternateText);
        EXPECT_EQ(byAlternate.Unit(), unit->Key);
      }
    }
  }
}

TEST(DecimalQuantity, ResolvesItsTextWhenTheUnitIsNeeded) {
  // A stored elastic modulus of 200 GPa is 2e11 Pa.
  const DecimalQuantity modulus(Decimal(200), U::Gigapascal().Symbol);
  const Quantity asQuantity = modulus.ToQuantity();
  EXPECT_EQ(asQuantity.Unit(), U::Gigapascal().Key);
  EXPECT_EQ(asQuantity.BaseValue(), 2e11);
  EXPECT_EQ(modulus.BaseValue(), 2e11);
  // 200 GPa is 200 x 1000 MPa.
  EXPECT_EQ(modulus.ValueIn(U::Megapascal().Key), 200000.0);
  // The kip per foot found by its alternate text.
  EXPECT_EQ(DecimalQuantity(Decimal(3), "kip/ft").Unit(), U::KipPerFoot().Key);
  // Even with the extra units registered, the texts below name no unit, and the failure quotes the
  // text that was looked up.
  U::RegisterExtras();
  for (const char* text : {"furlong", "metre-alias", ""}) {
    SCOPED_TRACE(text);
    ExpectFailure<services::InvalidOperationError>([&] { (void)DecimalQuantity(Decimal(1), text).ToQuantity(); },
                                                   std::string("No unit is named '") + text + "'");
  }
}

TEST(DecimalQuantity, MakesAndDerivesValuesAsTheQuantityDoes) {
  // The double 0.1 must arrive as the decimal 0.1, not as the long expansion of its binary value.
  const DecimalQuantity tenth = DecimalQuantity::FromQuantity(Quantity::Of(U::Metre().Key, 0.1));
  EXPECT_EQ(tenth.Value(), Decimal::Parse("0.1"));
  // The decimal product is exact where the double one is not (0.1 x 3 = 0.30000000000000004).
  EXPECT_EQ((tenth * Decimal(3)).Value(), Decimal::Parse("0.3"));
  EXPECT_EQ(tenth.WithValue(Decimal(7)).Value(), Decimal(7));
  EXPECT_EQ(tenth.ToString(), "0.1 metre (0.1 m)");
  // Init takes the unit of the value first and the display unit second: 2 inch is 2 x 25.4 = 50.8
  // mm. The parentheses hold the base value in metres.
  EXPECT_EQ(DecimalQuantity::Init(U::Inch().Key, U::Millimetre().Key, Decimal(2)).ToString(), "50.8 mm = 2 inch (0.0508 m)");

  // A base value carries no unit of its own, so it is stored under the base unit of its kind, here
  // the pascal.
  const DecimalQuantity fromBase = DecimalQuantity::FromBaseValue(QuantityKind::Stress, 250e6);
  EXPECT_EQ(fromBase.UnitSymbol(), U::Pascal().Symbol);
  EXPECT_EQ(fromBase.Value(), Decimal(250000000));
  // 1e-16 would fit into 28 decimals, so this zero is not Decimal running out of places.
  EXPECT_EQ(DecimalQuantity::FromBaseValue(QuantityKind::Force, BoundedDouble(1e-16, 1)).Value(), Decimal(0));
  EXPECT_EQ(DecimalQuantity::FromBounded(U::Kip().Key, BoundedDouble(2.5, 0)).UnitSymbol(), U::Kip().Symbol);
  // A key without symbol is stored under its registered unit's symbol.
  const UnitDefinition foot = U::Foot();
  const auto terms = *foot.Key.Terms();
  // Both optionals are empty, which leaves the terms as all that can identify the unit.
  const UnitKey byTerms(std::nullopt, std::nullopt, std::vector<UnitTerm>(terms.begin(), terms.end()));
  EXPECT_EQ(DecimalQuantity(byTerms, Decimal(1)).UnitSymbol(), foot.Symbol);

  const DecimalQuantity stress(Decimal(50), U::KipPerSquareInch().Symbol);
  // The checked form compares kinds and refuses a length for a stress. The plain WithDisplayUnit
  // below accepts the same metre, so there the caller answers for the kind.
  ExpectFailure<services::StrictGuardFailure>([&] { (void)stress.WithDisplayUnitChecked(U::Metre().Key); },
                                              "A quantity of kind Stress cannot be shown in a unit of kind Length");
  EXPECT_EQ(stress.WithDisplayUnitChecked(U::Megapascal().Key).DisplayValue(), 344.73786465841806);
  EXPECT_EQ(stress.WithDisplayUnit(U::Metre().Key).DisplayUnit(), U::Metre().Key);
  // What is taken over is the other quantity's display unit, the kilopascal, not the pascal its
  // value is given in.
  EXPECT_EQ(stress.WithDisplayUnitOf(Quantity::Init(U::Pascal().Key, U::Kilopascal().Key, 1.0)).DisplayUnit(),
            U::Kilopascal().Key);
  UnitPreferences preferences;
  preferences.SetUnit(QuantityKindTags::Stress, U::Megapascal().Key);
  EXPECT_EQ(stress.WithPreferredDisplayUnit(QuantityKindTags::Stress, preferences).DisplayUnit(), U::Megapascal().Key);
  // Only Stress has a preference. SecondaryStress neither borrows it nor keeps the stored kip per
  // square inch; it falls back to the pascal.
  EXPECT_EQ(stress.WithDisplayUnitFrom(preferences, QuantityKindTags::SecondaryStress).DisplayUnit(), U::Pascal().Key);

  // Values compare as numbers, so equal quantities written with other scales hash alike.
  const DecimalQuantity a(Decimal::Parse("1.5"), "metre");
  const DecimalQuantity b(Decimal::Parse("1.50"), "metre");
  EXPECT_EQ(a, b);
  // Hashed containers need this: values that compare equal must share a hash, so the scale may not
  // enter it.
  EXPECT_EQ(std::hash<DecimalQuantity>{}(a), std::hash<DecimalQuantity>{}(b));
  EXPECT_FALSE(a == DecimalQuantity(Decimal::Parse("1.5"), "m"));  // another text, though the same unit
}

}  // namespace
}  // namespace numeric
