// The unit catalogue: every unit's exact factor, conversions against the legal definitions of the
// units, the texts by which units are found, the pickers' catalogue and the base-unit table.
//
// References: NIST SP 811 (2008), Appendix B: the international inch (0.0254 m) and foot
// (0.3048 m), exact since 1959; the pound-force 4.4482216152605 N (0.45359237 kg x 9.80665 m/s^2)
// and the kilogram-force 9.80665 N, both exact. Derived values (psi, kip-foot, in^4 ...) are those
// exact definitions multiplied out as fractions and rounded once to the nearest double, so the
// comparisons below are exact.
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <set>
#include <string>

#include "numeric/BaseUnitTable.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitCatalog.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitTables.h"

namespace numeric {
namespace {

using Builder = UnitDefinition (*)();

// Each row follows one unit along every path to its base unit: the builder's stored fraction, the
// rounded factor, a conversion between keys and a Quantity. All comparisons are exact, so the
// paths must agree to the last bit, and a result merely close to the tabulated value fails.
TEST(UnitCatalog, EveryUnitHasTheTabulatedFactorAndConvertsToItsBaseUnitByIt) {
  // Kind, system, the factor's numerator and denominator as the builders make them, and one of
  // the unit in the base unit of its kind (the exact quotient rounded once).
  struct Case {
    // This label only names the row in a failure trace. It is the short written form, not the
    // unit's Symbol, which is a longer text such as "metre" or "degree".
    const char* unit;
    Builder build;
    // Kind and system are the enumerators' integer values, so renumbering either enum fails here
    // even when every name stays the same. System is 0 only for the unitless row.
    int kind;
    int system;
    // The fraction is kept unreduced. The inch is the foot's 3048/10000 with its denominator
    // multiplied by twelve, giving 3048/120000, and the square inch squares both parts:
    // 9290304/14400000000. Reducing a fraction would leave the quotient right but break these two
    // columns.
    double numerator;
    double denominator;
    double inBase;
  };
  // Rows of one kind must stand in the order of that kind's family, because the loop pairs them by
  // position. Each inBase is rounded on its own, so psi ending in 8362 and ksi ending in 8361 are
  // both right: neither is the other shifted by a thousand. For lbf/ft the parts are
  // 44482216152605 x 10000 over 10000000000000 x 3048, which is 4.4482216152605e17 / 3.048e16 =
  // 14.5939...
  const Case cases[] = {
      {"mm", &UnitDefinitions::Millimetre, 0, 1, 1.0, 1000.0, 0.001},
      {"cm", &UnitDefinitions::Centimetre, 0, 1, 1.0, 100.0, 0.01},
      {"m", &UnitDefinitions::Metre, 0, 1, 1.0, 1.0, 1.0},
      {"in", &UnitDefinitions::Inch, 0, 2, 3048.0, 120000.0, 0.0254},
      {"ft", &UnitDefinitions::Foot, 0, 2, 3048.0, 10000.0, 0.3048},
      {"yd", &UnitDefinitions::Yard, 0, 2, 9144.0, 10000.0, 0.9144},
      {"mm²", &UnitDefinitions::SquareMillimetre, 1, 1, 1.0, 1000000.0, 1e-06},
      {"cm²", &UnitDefinitions::SquareCentimetre, 1, 1, 1.0, 10000.0, 0.0001},
      {"m²", &UnitDefinitions::SquareMetre, 1, 1, 1.0, 1.0, 1.0},
      {"in²", &UnitDefinitions::SquareInch, 1, 2, 9290304.0, 14400000000.0, 0.00064516},
      {"ft²", &UnitDefinitions::SquareFoot, 1, 2, 9290304.0, 100000000.0, 0.09290304},
      {"yd²", &UnitDefinitions::SquareYard, 1, 2, 83612736.0, 100000000.0, 0.83612736},
      {"mm³", &UnitDefinitions::CubicMillimetre, 2, 1, 1.0, 1000000000.0, 1e-09},
      {"cm³", &UnitDefinitions::CubicCentimetre, 2, 1, 1.0, 1000000.0, 1e-06},
      {"m³", &UnitDefinitions::CubicMetre, 2, 1, 1.0, 1.0, 1.0},
      {"in³", &UnitDefinitions::CubicInch, 2, 2, 28316846592.0, 1728000000000000.0, 1.6387064e-05},
      {"ft³", &UnitDefinitions::CubicFoot, 2, 2, 28316846592.0, 1000000000000.0, 0.028316846592},
      {"yd³", &UnitDefinitions::CubicYard, 2, 2, 764554857984.0, 1000000000000.0, 0.764554857984},
      {"mm⁴", &UnitDefinitions::QuarticMillimetre, 3, 1, 1.0, 1000000000000.0, 1e-12},
      {"cm⁴", &UnitDefinitions::QuarticCentimetre, 3, 1, 1.0, 100000000.0, 1e-08},
      {"m⁴", &UnitDefinitions::QuarticMetre, 3, 1, 1.0, 1.0, 1.0},
      {"in⁴", &UnitDefinitions::QuarticInch, 3, 2, 86309748412416.0, 2.0736e20, 4.162314256e-07},
      {"ft⁴", &UnitDefinitions::QuarticFoot, 3, 2, 86309748412416.0, 1e16, 0.0086309748412416},
      {"m⁶", &UnitDefinitions::SexticMetre, 4, 1, 1.0, 1.0, 1.0},
      {"cm⁶", &UnitDefinitions::SexticCentimetre, 4, 1, 1.0, 1000000000000.0, 1e-12},
      {"mm⁶", &UnitDefinitions::SexticMillimetre, 4, 1, 1.0, 1e18, 1e-18},
      {"in⁶", &UnitDefinitions::SexticInch, 4, 2, 8.01843800914862e20, 2.985984e30, 2.68535866540096e-10},
      {"N", &UnitDefinitions::Newton, 5, 1, 1.0, 1.0, 1.0},
      {"kN", &UnitDefinitions::Kilonewton, 5, 1, 1000.0, 1.0, 1000.0},
      {"kgf", &UnitDefinitions::KilogramForce, 5, 1, 980665.0, 100000.0, 9.80665},
      {"tf", &UnitDefinitions::TonneForce, 5, 1, 980665000.0, 100000.0, 9806.65},
      {"lbf", &UnitDefinitions::PoundForce, 5, 2, 44482216152605.0, 10000000000000.0, 4.4482216152605},
      {"kip", &UnitDefinitions::Kip, 5, 2, 4.4482216152605e16, 10000000000000.0, 4448.2216152605},
      {"short tonf", &UnitDefinitions::ShortTonForce, 5, 2, 8.896443230521e16, 10000000000000.0, 8896.443230521},
      {"long tonf", &UnitDefinitions::LongTonForce, 5, 2, 9.96401641818352e16, 10000000000000.0, 9964.01641818352},
      {"N/m", &UnitDefinitions::NewtonPerMetre, 6, 1, 1.0, 1.0, 1.0},
      {"kN/m", &UnitDefinitions::KilonewtonPerMetre, 6, 1, 1000.0, 1.0, 1000.0},
      {"kgf/m", &UnitDefinitions::KilogramForcePerMetre, 6, 1, 980665.0, 100000.0, 9.80665},
      {"lbf/ft", &UnitDefinitions::PoundForcePerFoot, 6, 2, 4.4482216152605e17, 3.048e16, 14.593902937206364},
      {"kip/ft", &UnitDefinitions::KipPerFoot, 6, 2, 4.4482216152605e20, 3.048e16, 14593.902937206365},
      {"N/m³", &UnitDefinitions::NewtonPerCubicMetre, 7, 1, 1.0, 1.0, 1.0},
      {"kgf/m³", &UnitDefinitions::KilogramForcePerCubicMetre, 7, 1, 980665.0, 100000.0, 9.80665},
      {"lbf/ft³", &UnitDefinitions::PoundForcePerCubicFoot, 7, 2, 4.4482216152605e25, 2.8316846592e23, 157.0874638462462},
      {"N·m", &UnitDefinitions::NewtonMetre, 8, 1, 1.0, 1.0, 1.0},
      {"kN·m", &UnitDefinitions::KilonewtonMetre, 8, 1, 1000.0, 1.0, 1000.0},
      {"kgf·m", &UnitDefinitions::KilogramForceMetre, 8, 1, 980665.0, 100000.0, 9.80665},
      {"lbf·in", &UnitDefinitions::PoundForceInch, 8, 2, 1.3558179483314003e17, 1.2e18, 0.1129848290276167},
      {"lbf·ft", &UnitDefinitions::PoundForceFoot, 8, 2, 1.3558179483314003e17, 1e17, 1.3558179483314003},
      {"kip·ft", &UnitDefinitions::KipFoot, 8, 2, 1.3558179483314004e20, 1e17, 1355.8179483314004},
      {"kip·in", &UnitDefinitions::KipInch, 8, 2, 1.3558179483314004e20, 1.2e18, 112.9848290276167},
      {"Pa", &UnitDefinitions::Pascal, 9, 1, 1.0, 1.0, 1.0},
      {"kPa", &UnitDefinitions::Kilopascal, 9, 1, 1000.0, 1.0, 1000.0},
      {"MPa", &UnitDefinitions::Megapascal, 9, 1, 1000000.0, 1.0, 1000000.0},
      {"GPa", &UnitDefinitions::Gigapascal, 9, 1, 1000000000.0, 1.0, 1000000000.0},
      {"kgf/cm²", &UnitDefinitions::KilogramForcePerSquareCentimetre, 9, 1, 9806650000.0, 100000.0, 98066.5},
      {"N/mm²", &UnitDefinitions::NewtonPerSquareMillimetre, 9, 1, 1000000.0, 1.0, 1000000.0},
      {"psi", &UnitDefinitions::PoundPerSquareInch, 9, 2, 4.4482216152605e21, 6.4516e17, 6894.757293168362},
      {"ksi", &UnitDefinitions::KipPerSquareInch, 9, 2, 4.4482216152605e24, 6.4516e17, 6894757.293168361},
      {"rad", &UnitDefinitions::Radian, 10, 1, 1.0, 1.0, 1.0},
      {"deg", &UnitDefinitions::Degree, 10, 1, 3.141592653589793, 180.0, 0.017453292519943295},
      {"unitless", &UnitDefinitions::Unitless, 11, 0, 1.0, 1.0, 1.0},
  };
  // Each row claims a different slot of a family, and the families hold 61 units together, as a
  // later test counts. With 61 rows every unit is therefore covered, and a new unit needs both a
  // row here and new totals.
  ASSERT_EQ(std::size(cases), 61u);
  // Counts the rows already seen of each kind. A kind met for the first time starts at 0, so the
  // "in" row, fourth of kind 0, is compared with element 3 of the length family.
  std::map<int, int> positionInFamily;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const UnitDefinition unit = c.build();
    // Fatal, because the kind is dereferenced on the next lines and used to choose the base unit
    // and the family.
    ASSERT_TRUE(unit.Kind.has_value());
    EXPECT_EQ(static_cast<int>(*unit.Kind), c.kind);
    EXPECT_EQ(unit.Key.RecordedKind(), unit.Kind);
    EXPECT_EQ(static_cast<int>(unit.System.value()), c.system);
    // Numerator and denominator are compared separately, since an equal quotient alone would not
    // show that the builder multiplied out the expected fraction.
    EXPECT_EQ(unit.FactorNumerator(), c.numerator);
    EXPECT_EQ(unit.FactorDenominator(), c.denominator);
    EXPECT_EQ(unit.Factor.ToDouble(), c.inBase);
    const UnitKey base = UnitTables::BaseUnits().Get(*unit.Kind);
    // For a row that is itself the base unit, such as m or Pa, source and target are equal keys
    // and the value 1.0 must come back as it is.
    EXPECT_EQ(UnitKey::Convert(unit.Key, base, 1.0), c.inBase);
    EXPECT_EQ(Quantity(unit.Key, 1.0).BaseValue(), c.inBase);
    // Rows are in family order.
    const auto family = UnitDefinitions::FamilyOf(*unit.Kind);
    // The post-increment takes this row's slot and leaves the next one for the following row of
    // the same kind. The bounds check after it must stay fatal, as the slot then indexes the
    // family.
    const int position = positionInFamily[c.kind]++;
    ASSERT_LT(position, static_cast<int>(family.size()));
    EXPECT_EQ(family[static_cast<std::size_t>(position)].Symbol, unit.Symbol);
  }
}

// These conversions also run between two units that are not base units, where a detour through a
// rounded base value could add a second rounding. The expected number is the exact quotient
// rounded a single time.
TEST(UnitCatalog, ConvertsAsTheExactDefinitionsGiveRoundedOnce) {
  using U = UnitDefinitions;
  struct Case {
    const char* source;
    Builder from;
    Builder to;
    double value;
    double expected;
  };
  // Some rows cancel completely: 3 ft in yards is 3 x 3048/10000 over 9144/10000, exactly 1, and
  // 180 degrees is 180 x pi/180, exactly the double pi. Others test powers: 1 ft^4 is 12^4 = 20736
  // in^4, and 1 in^4 is 25.4^4 = 416231.4256 mm^4.
  const Case cases[] = {
      {"1 in = 25.4 mm", &U::Inch, &U::Millimetre, 1.0, 25.4},
      {"1 in = 1/12 ft", &U::Inch, &U::Foot, 1.0, 0.08333333333333333},
      {"1 lbf = 4.4482216152605 N", &U::PoundForce, &U::Newton, 1.0, 4.4482216152605},
      {"1 kip = 4448.2216152605 N", &U::Kip, &U::Newton, 1.0, 4448.2216152605},
      {"1 kgf = 9.80665 N", &U::KilogramForce, &U::Newton, 1.0, 9.80665},
      {"1 psi = 6894.757293168361... Pa", &U::PoundPerSquareInch, &U::Pascal, 1.0, 6894.757293168362},
      {"50 ksi = 344.7378646584180... MPa", &U::KipPerSquareInch, &U::Megapascal, 50.0, 344.73786465841806},
      {"E = 29000 ksi = 199947.9615018824... MPa", &U::KipPerSquareInch, &U::Megapascal, 29000.0, 199947.96150188247},
      {"1 kip*ft = 1355.8179483314004 N*m", &U::KipFoot, &U::NewtonMetre, 1.0, 1355.8179483314004},
      {"1 kip/ft = 14593.902937206365 N/m", &U::KipPerFoot, &U::NewtonPerMetre, 1.0, 14593.902937206365},
      {"1 in^4 = 416231.4256 mm^4", &U::QuarticInch, &U::QuarticMillimetre, 1.0, 416231.4256},
      {"1 in^6 = 268535866.540096 mm^6", &U::SexticInch, &U::SexticMillimetre, 1.0, 268535866.540096},
      {"1 ft^4 = 20736 in^4", &U::QuarticFoot, &U::QuarticInch, 1.0, 20736.0},
      {"1 lbf/ft^3 = 157.0874638462462 N/m^3", &U::PoundForcePerCubicFoot, &U::NewtonPerCubicMetre, 1.0, 157.0874638462462},
      {"1 kgf/cm^2 = 0.0980665 MPa", &U::KilogramForcePerSquareCentimetre, &U::Megapascal, 1.0, 0.0980665},
      {"180 degrees = pi rad", &U::Degree, &U::Radian, 180.0, std::numbers::pi},
      {"1 long tonf = 2240 lbf", &U::LongTonForce, &U::PoundForce, 1.0, 2240.0},
      {"3 ft = 1 yd", &U::Foot, &U::Yard, 3.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(UnitKey::Convert(c.from().Key, c.to().Key, c.value), c.expected);
  }
}

// The check runs in two directions: first the definitions are gathered and their texts counted for
// clashes, then each text is sent through the registry's look-up and must lead back to the unit it
// came from.
TEST(UnitCatalog, EverySymbolAndAlternateTextNamesExactlyOneUnit) {
  std::vector<UnitDefinition> all;
  for (int kind = 0; kind < kQuantityKindCount; ++kind) {
    // Moving out of the elements needs FamilyOf to hand out a list of its own on each call. The
    // loop relies on the kinds being numbered from 0 without gaps up to kQuantityKindCount.
    for (UnitDefinition& unit : UnitDefinitions::FamilyOf(static_cast<QuantityKind>(kind))) all.push_back(std::move(unit));
  }
  // Counted before the two extras join, because they belong to no family. From here on the list
  // holds 63 definitions.
  ASSERT_EQ(all.size(), 61u);
  all.push_back(UnitDefinitions::LengthAlias());
  all.push_back(UnitDefinitions::CustomUnit());

  std::map<std::string, std::set<std::string>> unitsByText;  // text -> symbols of the units it names
  for (const UnitDefinition& unit : all) {
    SCOPED_TRACE(unit.Symbol);
    EXPECT_EQ(unit.Key.Symbol(), unit.Symbol);
    // The stored text and the shown text must differ, so that one can't be mistaken for the other:
    // "kilopound-force" is stored where "kip" is shown. The unitless unit passes with its empty
    // display text.
    EXPECT_NE(unit.DisplayText, unit.Symbol);
    unitsByText[unit.Symbol].insert(unit.Symbol);
    if (unit.AlternateText) {
      EXPECT_NE(*unit.AlternateText, unit.Symbol);
      unitsByText[*unit.AlternateText].insert(unit.Symbol);
    }
  }
  // Sums the set sizes, which counts the distinct pairs of a text and the symbol of a unit it
  // names.
  std::size_t texts = 0;
  for (const auto& [text, units] : unitsByText) {
    SCOPED_TRACE(text);
    EXPECT_EQ(units.size(), 1u);
    texts += units.size();
  }
  // No text appears twice even within one unit's symbol and alternate.
  std::size_t expectedTexts = 0;
  // This total catches what the set sizes can't. Two definitions with the same symbol would fall
  // into one set of size one and pass above, but they add two here and only one to texts, so the
  // totals would differ.
  for (const UnitDefinition& unit : all) expectedTexts += unit.AlternateText ? 2 : 1;
  EXPECT_EQ(texts, expectedTexts);

  // Stored texts of family units find their unit again; the extras are not found by text.
  for (const UnitDefinition& unit : all) {
    SCOPED_TRACE(unit.Symbol);
    // The extras are recognised by symbol, and the look-up must succeed for exactly the units that
    // are not extras.
    const bool inFamily = unit.Symbol != UnitDefinitions::LengthAlias().Symbol && unit.Symbol != UnitDefinitions::CustomUnit().Symbol;
    const auto bySymbol = UnitTables::FindByText(unit.Symbol);
    EXPECT_EQ(bySymbol.has_value(), inFamily);
    if (bySymbol) {
      EXPECT_EQ(bySymbol->Symbol(), unit.Symbol);
    }
    // An alternate text must be found whichever unit it belongs to, and it leads to a key carrying
    // the main symbol, not the alternate.
    if (unit.AlternateText) {
      const auto byAlternate = UnitTables::FindByText(*unit.AlternateText);
      ASSERT_TRUE(byAlternate.has_value());
      EXPECT_EQ(byAlternate->Symbol(), unit.Symbol);
    }
  }
  // Absent, unknown and wrongly cased texts all give an empty result instead of an exception, so a
  // caller has to test the result before using it.
  EXPECT_FALSE(UnitTables::FindByText(std::nullopt).has_value());
  EXPECT_FALSE(UnitTables::FindByText("furlong").has_value());
  EXPECT_FALSE(UnitTables::FindByText("MM").has_value());  // case-sensitive
  EXPECT_EQ(UnitDefinitions::Unitless().Symbol, QuantityKindTags::Dimensionless);
  EXPECT_EQ(UnitDefinitions::Unitless().DisplayText, "");
}

TEST(UnitCatalog, RegistryHoldsEveryFamilyInItsOrderWithDistinctForms) {
  const auto families = UnitTables::FamiliesByKind();
  // The registry's order of families is fixed but is not the numeric order of the kinds: angle
  // (10) comes first and force per volume (7) last. Each of the twelve values appears once.
  const int expectedOrder[] = {10, 1, 6, 5, 3, 4, 0, 8, 9, 2, 11, 7};
  ASSERT_EQ(families.size(), std::size(expectedOrder));
  std::size_t units = 0;
  std::vector<NormalizedTermForm> forms;
  for (std::size_t i = 0; i < families.size(); ++i) {
    EXPECT_EQ(static_cast<int>(families[i].Kind), expectedOrder[i]);
    for (const UnitDefinition* unit : families[i].Units) {
      ++units;
      // Compares addresses, not contents: looking up a unit's key must return the very definition
      // object that the family lists.
      EXPECT_EQ(UnitTables::TryFind(unit->Key), unit);
      if (auto form = unit->Key.NormalizedTerms()) forms.push_back(*form);
    }
  }
  EXPECT_EQ(units, 61u);
  // kgf/cm^2 and N/mm^2 have no terms; every other unit has a form of its own.
  EXPECT_EQ(forms.size(), 59u);
  // Compares each pair once, 59 x 58 / 2 = 1711 comparisons, using nothing but equality of the
  // forms.
  for (std::size_t i = 0; i < forms.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(forms[i] == forms[j]) << i << " and " << j;
  }
}

// Contrasts what the registry knows with what a catalogue offers, then checks how catalogues
// refuse unknown kinds and duplicate registrations.
TEST(UnitCatalog, DefaultCatalogueListsFiveForcesAndNoDimensionlessKind) {
  const UnitCatalog& catalog = UnitCatalog::Default();
  // Shows that the tonne-force is a registered unit, so its absence from the list below is a
  // choice of the catalogue. The force family has eight units, of which the default catalogue
  // offers five, in the order given.
  EXPECT_TRUE(UnitTables::TryFind(UnitDefinitions::TonneForce().Key) != nullptr);
  std::vector<std::string> forces;
  for (const UnitDefinition& unit : catalog.TryFamily(QuantityKind::Force)) forces.push_back(unit.Symbol);
  EXPECT_EQ(forces, (std::vector<std::string>{UnitDefinitions::Newton().Symbol, UnitDefinitions::Kilonewton().Symbol,
                                              UnitDefinitions::KilogramForce().Symbol, UnitDefinitions::PoundForce().Symbol,
                                              UnitDefinitions::Kip().Symbol}));
  // The two accessors differ on a missing kind: TryFamily answers with an empty list, while Family
  // throws and names the kind.
  EXPECT_TRUE(catalog.TryFamily(QuantityKind::Dimensionless).empty());
  try {
    (void)catalog.Family(QuantityKind::Dimensionless);
    // Reached only when nothing was thrown. ADD_FAILURE records the failure without throwing, so
    // the handler below does not run for it.
    ADD_FAILURE() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "The unit catalogue has no units of kind Dimensionless");
  }
  EXPECT_EQ(catalog.Family(QuantityKind::Stress).size(), 8u);
  EXPECT_EQ(catalog.Family(QuantityKind::ForcePerVolume).size(), 3u);

  // RegisterAll makes a different selection from the default catalogue: it includes the
  // dimensionless kind but leaves out force per volume, the reverse of the checks above.
  UnitCatalogHolder holder;
  holder.RegisterAll();
  EXPECT_EQ(holder.Catalog().TryFamily(QuantityKind::Dimensionless).size(), 1u);
  EXPECT_FALSE(holder.Catalog().Contains(QuantityKind::ForcePerVolume));

  UnitCatalog twice;
  twice.RegisterLengths();
  try {
    // The kind is already taken by RegisterLengths, so the second family is refused as a whole
    // rather than merged.
    twice.RegisterFamily(QuantityKind::Length, UnitDefinitions::LengthUnits());
    ADD_FAILURE() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The quantity kind Length is already in the catalogue");
  }
  try {
    // Starts from a fresh catalogue so that the duplicate-kind check can't fire first. The message
    // quotes the unit's symbol, "degree", and not its display text.
    UnitCatalog().RegisterFamily(QuantityKind::Angle, {UnitDefinitions::Degree(), UnitDefinitions::Degree()});
    ADD_FAILURE() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The unit 'degree' appears twice in the family of Angle");
  }
}

TEST(UnitCatalog, BaseUnitTableAnswersPerKindAndFallsBackToTheKeyItself) {
  const BaseUnitTable& table = UnitTables::BaseUnits();
  EXPECT_EQ(table.BaseUnitFor(UnitDefinitions::SquareInch().Key), UnitDefinitions::SquareMetre().Key);
  // The custom unit has no quantity kind, so there is no entry to look up and the table returns
  // the key it was given.
  const UnitKey custom = UnitDefinitions::CustomUnit().Key;
  EXPECT_EQ(table.BaseUnitFor(custom), custom);
  EXPECT_EQ(table.Get(QuantityKind::ForcePerVolume), UnitDefinitions::NewtonPerCubicMetre().Key);
  EXPECT_EQ(table.Get(QuantityKind::Dimensionless), UnitDefinitions::Unitless().Key);
  // The kinds are numbered 0 to 11, so 12 is the first value past them. The message writes it as a
  // number because it has no name.
  const auto missing = static_cast<QuantityKind>(12);
  EXPECT_FALSE(table.TryGet(missing).has_value());
  try {
    (void)table.Get(missing);
    ADD_FAILURE() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "No base unit for quantity kind Kind(12)");
  }
  // A default-constructed table starts empty, without even the length entry that the shared table
  // holds.
  EXPECT_TRUE(BaseUnitTable().TryGet(QuantityKind::Length) == std::nullopt);
}

}  // namespace
}  // namespace numeric
