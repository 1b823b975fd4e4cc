// Unit keys and definitions: one identity for equality and hashing, registry look-ups, the
// derivation builders and the failures of conversions.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "numeric/BaseUnitTable.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitTables.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace numeric {
namespace {

using U = UnitDefinitions;

using testsupport::ExpectFailure;

// The defaults describe a plain unit to the first power with scale 1/1. The code is copied into
// the term, so a pointer into a temporary string is fine as an argument.
UnitTerm Term(const char* code, int exponent = 1, int numerator = 1, int denominator = 1) {
  return UnitTerm{std::string(code), exponent, numerator, denominator};
}

// These two helpers make keys with a single clue to their identity, either terms or a symbol, so
// the tests can show what each clue achieves without the other or a recorded kind.
UnitKey TermsOnly(std::vector<UnitTerm> terms) { return UnitKey(std::nullopt, std::nullopt, std::move(terms)); }
UnitKey SymbolOnly(const std::string& symbol) { return UnitKey(std::nullopt, symbol, std::nullopt); }

TEST(UnitKey, EqualityIsCanonicalAndEqualKeysHashAlike) {
  struct Case {
    const char* source;
    UnitKey a;
    UnitKey b;
    bool equal;
  };
  const std::string metreCode(BaseUnitCodeName(BaseUnitCode::Metre));
  const std::string newtonCode(BaseUnitCodeName(BaseUnitCode::Newton));
  // The rows follow one order of precedence. A registered symbol decides whatever the terms say;
  // an unregistered symbol also decides, so "furlong" with 660 and with 661 feet is one unit; only
  // without a symbol do the terms count, in either order and with their scale. Alternate terms,
  // when present, stand in for the terms.
  const std::vector<Case> cases = {
      {"N*m built as a product equals its terms in either order", U::NewtonMetre().Key,
       TermsOnly({Term(metreCode.c_str()), Term(newtonCode.c_str())}), true},
      {"N*m terms in the other order", TermsOnly({Term(newtonCode.c_str()), Term(metreCode.c_str())}),
       TermsOnly({Term(metreCode.c_str()), Term(newtonCode.c_str())}), true},
      {"a registered symbol alone is the unit", SymbolOnly("newton*metre"), U::NewtonMetre().Key, true},
      {"a registered symbol decides over other terms",
       UnitKey(std::nullopt, std::string("metre"), std::vector<UnitTerm>{Term("Foot")}), U::Metre().Key, true},
      {"one unregistered symbol with different terms",
       UnitKey(std::nullopt, std::string("furlong"), std::vector<UnitTerm>{Term("Foot", 1, 660, 1)}),
       UnitKey(std::nullopt, std::string("furlong"), std::vector<UnitTerm>{Term("Foot", 1, 661, 1)}), true},
      {"registered terms under a symbol of their own are another unit",
       UnitKey(std::nullopt, std::string("my-metre"), std::vector<UnitTerm>{Term(metreCode.c_str())}), U::Metre().Key,
       false},
      {"unregistered terms only", TermsOnly({Term("Foot", 2, 5, 1)}), TermsOnly({Term("Foot", 2, 5, 1)}), true},
      {"unregistered terms differing in scale", TermsOnly({Term("Foot", 2, 5, 1)}), TermsOnly({Term("Foot", 2, 6, 1)}),
       false},
      {"two empty keys", UnitKey(), UnitKey(), true},
      {"an empty key is not a unit without terms", UnitKey(), U::NewtonPerSquareMillimetre().Key, false},
      {"two units without terms", U::KilogramForcePerSquareCentimetre().Key, U::NewtonPerSquareMillimetre().Key, false},
      {"metre and foot", U::Metre().Key, U::Foot().Key, false},
      {"the alternate terms replace the terms",
       UnitKey(std::nullopt, std::nullopt, std::vector<UnitTerm>{Term("Foot")}, std::vector<UnitTerm>{Term(metreCode.c_str())}),
       U::Metre().Key, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Equality is checked from both sides, since the two keys may reach their identity by
    // different routes, one by symbol and the other by terms.
    EXPECT_EQ(c.b == c.a, c.equal);
    // Hashes are compared only for equal keys. Unequal keys may share a hash, so a check in that
    // direction would be wrong.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
    EXPECT_EQ(c.a == c.a, true);
  }
}

TEST(UnitKey, EveryFormOfAUnitFindsItsEntryInAHashMap) {
  std::unordered_map<UnitKey, std::string> bySymbol;
  for (const UnitFamily& family : UnitTables::FamiliesByKind()) {
    // emplace leaves an existing equal key in place, so two units that compared equal would make
    // the map smaller than 61 and fail the size check below.
    for (const UnitDefinition* unit : family.Units) bySymbol.emplace(unit->Key, unit->Symbol);
  }
  ASSERT_EQ(bySymbol.size(), 61u);
  for (const UnitFamily& family : UnitTables::FamiliesByKind()) {
    for (const UnitDefinition* unit : family.Units) {
      SCOPED_TRACE(unit->Symbol);
      EXPECT_EQ(bySymbol.at(SymbolOnly(unit->Symbol.c_str())), unit->Symbol);
      // Units without a term list, such as kgf/cm² and N/mm², are skipped here and reachable by
      // symbol only. The iterator pair copies the terms into a new key that has no symbol, and
      // at() throws if that key finds nothing.
      if (const auto terms = unit->Key.Terms()) {
        EXPECT_EQ(bySymbol.at(TermsOnly({terms->begin(), terms->end()})), unit->Symbol);
      }
    }
  }
}

TEST(UnitKey, KindTextAndDefinitionComeFromTheRegistry) {
  EXPECT_EQ(SymbolOnly("foot").Kind(), QuantityKind::Length);
  EXPECT_EQ(SymbolOnly("furlong").Kind(), std::nullopt);
  // An unregistered symbol has no kind of its own, so the kind recorded in the key is reported.
  // The two lines above show the other cases: a registered symbol supplies its kind, and with
  // neither source there is none.
  EXPECT_EQ(UnitKey(QuantityKind::Force, std::string("furlong"), std::nullopt).Kind(), QuantityKind::Force);
  EXPECT_EQ(SymbolOnly("furlong").Definition(), nullptr);
  EXPECT_EQ(SymbolOnly("kilopound-force").Text(), "kip");
  EXPECT_EQ(SymbolOnly("furlong").Text(), UnitKey::kDefaultText);
  // An empty text is a valid answer for a registered unit. It must not be replaced by
  // kDefaultText, which is for keys the registry doesn't know.
  EXPECT_EQ(U::Unitless().Key.Text(), "");
  EXPECT_EQ(U::Degree().Key.ToString(), "°");
  // The symbol decides: registered terms under another symbol are not found.
  const UnitKey ownSymbol(std::nullopt, std::string("my-metre"),
                          std::vector<UnitTerm>{Term(std::string(BaseUnitCodeName(BaseUnitCode::Metre)).c_str())});
  EXPECT_EQ(UnitTables::TryFind(ownSymbol), nullptr);
  EXPECT_EQ(U::SquareInch().Key.BaseUnit(), U::SquareMetre().Key);
}

TEST(UnitKey, ConversionKeepsSpecialValuesAndReturnsEqualUnitsUntouched) {
  // A quiet NaN with a marker in its low bits. NaN never equals itself, so the comparison below is
  // made on bit patterns, which also shows that the marker survived.
  const double payloadNaN = std::bit_cast<double>(std::uint64_t{0x7ff8000000000123});
  const UnitKey metre = U::Metre().Key;
  // A separate key that equals metre through its symbol, so returning the value untouched depends
  // on equality and not on both arguments being the same object.
  const UnitKey sameMetre = SymbolOnly("metre");
  EXPECT_EQ(std::bit_cast<std::uint64_t>(UnitKey::Convert(metre, sameMetre, payloadNaN)),
            std::bit_cast<std::uint64_t>(payloadNaN));
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(UnitKey::Convert(U::Foot().Key, metre, inf), inf);
  EXPECT_EQ(UnitKey::Convert(U::Foot().Key, metre, -inf), -inf);
  // Between different units only NaN itself is expected to survive; nothing is asked of its marker
  // bits.
  EXPECT_TRUE(std::isnan(UnitKey::Convert(U::Foot().Key, metre, payloadNaN)));
  // Checked by sign bit because -0.0 == 0.0 is true and an ordinary comparison would miss a lost
  // sign.
  EXPECT_TRUE(std::signbit(UnitKey::Convert(U::Foot().Key, metre, -0.0)));
  EXPECT_EQ(UnitKey::Convert(metre, U::Millimetre().Key, 1e306), inf);  // overflows as IEEE does
  EXPECT_EQ(UnitKey::Convert(U::Foot().Key, metre, -2.5), -0.762);
  // The ratio itself is the unreduced pair of cross products.
  const ExactRatio ratio = UnitKey::ConversionRatio(U::Inch().Key, U::Foot().Key);
  // The inch is 3048/120000 and the foot 3048/10000, so the cross products are 3048 x 10000 =
  // 30480000 and 120000 x 3048 = 365760000. Their quotient is 1/12, but the pair is left as it
  // stands.
  EXPECT_EQ(ratio.Numerator(), 30480000.0);
  EXPECT_EQ(ratio.Denominator(), 365760000.0);
  EXPECT_EQ(U::Inch().Key.RatioTo(U::Foot().Key), ratio);
  EXPECT_EQ(U::Foot().Key.RatioFrom(U::Inch().Key), ratio);
}

// True when r is v · n / d rounded to the nearest double, ties to even, for positive normal v and
// r and n, d below 2^48: r is compared with the midpoints to its neighbours in exact 128-bit
// integers, independently of the exact arithmetic under test.
bool IsNearestDouble(double v, std::uint64_t n, std::uint64_t d, double r) {
  using Wide = unsigned __int128;
  int ev = 0;
  int er = 0;
  // frexp gives a fraction from 0.5 up to but not including 1, so scaling by 2^53 makes an integer
  // from 2^52 to below 2^53 without losing a bit.
  const auto mv = static_cast<Wide>(std::ldexp(std::frexp(v, &ev), 53));  // v = mv · 2^(ev − 53)
  const auto mr = static_cast<Wide>(std::ldexp(std::frexp(r, &er), 53));  // r = mr · 2^(er − 53)
  // In units of 2^(er − 55): r is 4 mr, the midpoint above 4 mr + 2, the one below 4 mr − 2
  // (4 mr − 1 when r is a power of two, whose lower neighbour lies half as far).
  Wide exact = mv * n;
  // The midpoints are multiplied by d instead of dividing the product by it, so everything stays
  // an integer. With mr below 2^53 and d below 2^48 these products stay below about 2^103, leaving
  // room in 128 bits for the shifts.
  Wide below = (4 * mr - (mr == Wide{1} << 52 ? 1 : 2)) * d;
  Wide above = (4 * mr + 2) * d;
  // Brings both sides to one scale by shifting left only, as a right shift would drop bits. For v
  // = 1 and r = 12, ev is 1 and er is 4, so the shift is -52 + 51 = -1 and the midpoints are
  // doubled.
  const int shift = (ev - 53) - (er - 55);
  if (shift >= 0) {
    exact <<= shift;
  } else {
    below <<= -shift;
    above <<= -shift;
  }
  // On a midpoint two doubles are equally near, and r is right only if its significand is even.
  if (exact == below || exact == above) return mr % 2 == 0;
  return exact > below && exact < above;
}

TEST(UnitKey, ConversionRoundsTheExactProductOnceTiesIncluded) {
  // 1.0000000000000009 = 1 + 2^-50; in in² it is 144 + 4.5 · 2^-45, halfway between two doubles:
  // ties to even give 144 + 4 · 2^-45 = 144.00000000000011.
  EXPECT_EQ(UnitKey::Convert(U::SquareFoot().Key, U::SquareInch().Key, 1.0000000000000009), 144.00000000000011);
  EXPECT_EQ(UnitKey::Convert(U::SquareFoot().Key, U::SquareInch().Key, -1.0000000000000009), -144.00000000000011);
  // The exact product is 12 + 12 x 2^-52, and doubles near 12 lie 2^-49 apart, so it falls halfway
  // between one and two steps above 12. The even neighbour is two steps up. This goes through
  // Quantity instead of calling Convert directly.
  EXPECT_EQ(Quantity::Of(U::Foot().Key, 1 + 0x1p-52).ValueIn(U::Inch().Key), 12 + 0x1p-49 * 2);  // 12 + 1.5 ulp

  // Exact ratios from the unit definitions (international foot 0.3048 m, pound-force
  // 0.45359237 kg · 9.80665 m/s², kip 1000 lbf). Random significands at many magnitudes: a
  // product by 12 or 144 lands on a tie for about one value in eight. The conversion and the
  // exact arithmetic alone must both give the nearest double.
  struct Case {
    const char* source;
    UnitDefinition from;
    UnitDefinition to;
    // The ratio is written out by hand, not taken from the definitions' factors, so a wrong factor
    // can't confirm itself. Both numbers must stay below 2^48 for IsNearestDouble.
    std::uint64_t n;
    std::uint64_t d;
  };
  const Case cases[] = {
      {"ft to in", U::Foot(), U::Inch(), 12, 1},
      {"ft² to in²", U::SquareFoot(), U::SquareInch(), 144, 1},
      {"yd to in", U::Yard(), U::Inch(), 36, 1},
      {"in to ft", U::Inch(), U::Foot(), 1, 12},
      {"ft to m", U::Foot(), U::Metre(), 3048, 10000},
      {"m to ft", U::Metre(), U::Foot(), 10000, 3048},
      {"in² to m²", U::SquareInch(), U::SquareMetre(), 64516, 100000000},
      {"kip to N", U::Kip(), U::Newton(), 44482216152605, 10000000000},
      {"N to kip", U::Newton(), U::Kip(), 10000000000, 44482216152605},
      {"psi to Pa", U::PoundPerSquareInch(), U::Pascal(), 44482216152605, 6451600000},
  };
  // The fixed seed makes a failure repeat on the next run of the same build.
  std::mt19937_64 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    int wrong = 0;
    // Gives up on a row after five wrong values, so one broken conversion doesn't flood the
    // output.
    for (int i = 0; i < 4000 && wrong < 5; ++i) {
      // Shifting by 11 leaves 53 random bits, and setting bit 52 makes the integer a full
      // significand of at least 2^52. The exponent runs from -153 to 46, so v lies between 2^-101
      // and 2^99 and stays normal, as IsNearestDouble requires.
      const double v = std::ldexp(static_cast<double>(random() >> 11 | std::uint64_t{1} << 52),
                                  static_cast<int>(random() % 200) - 153);
      const double r = UnitKey::Convert(c.from.Key, c.to.Key, v);
      const double exact = ExactRatio::ScaleExactly(v, c.from.Factor, c.to.Factor);
      if (!IsNearestDouble(v, c.n, c.d, r) || exact != r) {
        ++wrong;
        // Hexadecimal output shows every bit of the doubles, so a failing value can be copied back
        // exactly.
        ADD_FAILURE() << std::hexfloat << v << " gives " << r << ", in exact arithmetic " << exact;
      }
    }
  }
}

// Covers the failures in turn: known units of different kinds, an unknown source, an unknown
// target without a symbol to quote, and malformed term lists.
TEST(UnitKey, ConversionsBetweenKindsOrOfUnknownUnitsFailThroughTheStrictGuard) {
  using services::StrictGuardFailure;
  const UnitKey metre = U::Metre().Key;
  ExpectFailure<StrictGuardFailure>([&] { (void)UnitKey::Convert(metre, U::Newton().Key, 1.0); },
                                    "Cannot convert between the quantity kinds Length and Force");
  ExpectFailure<StrictGuardFailure>([&] { (void)UnitKey::ConversionRatio(SymbolOnly("furlong"), metre); },
                                    "Cannot convert from the unknown unit 'furlong'");
  ExpectFailure<StrictGuardFailure>([&] { (void)UnitKey::Convert(metre, TermsOnly({Term("Foot", 1, 660, 1)}), 1.0); },
                                    "Cannot convert to the unknown unit a key without symbol");
  // Building a key with three terms does not fail; the length is checked once the key is compared
  // or hashed. The list given here is the alternate one, which shows that it is held to the same
  // limit.
  const UnitKey threeTerms(std::nullopt, std::string("odd"), std::nullopt,
                           std::vector<UnitTerm>{Term("Foot"), Term("Newton"), Term("Metre")});
  ExpectFailure<StrictGuardFailure>([&] { (void)(threeTerms == TermsOnly({Term("Foot")})); },
                                    "A unit key's term list must hold one or two terms, not 3");
  // An empty list differs from an absent one: a key with no list at all compares and hashes
  // normally, while a list of length 0 is rejected.
  ExpectFailure<StrictGuardFailure>([&] { (void)TermsOnly({}).GetHashCode(); },
                                    "A unit key's term list must hold one or two terms, not 0");
}

TEST(UnitKey, KeysSharedBetweenThreadsResolveAndConvertAlike) {
  // The registry is built on first use by whichever thread comes first; shared keys cache their
  // entry concurrently.
  const UnitKey kip = U::Kip().Key;
  const UnitKey newton = SymbolOnly("newton");
  // One counter per thread, so no two threads write the same element and no lock is needed. The
  // counters are read only after the joins.
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < wrong.size(); ++i) {
    // The index is captured by value because the loop variable changes while the thread runs.
    // Everything else is captured by reference and outlives the threads, which are joined before
    // the test ends.
    threads.emplace_back([&, i] {
      for (int n = 0; n < 1000; ++n) {
        if (UnitKey::Convert(kip, newton, 1.0) != 4448.2216152605 || kip == newton) ++wrong[i];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

// A registration links only its own entry to its base unit, which is right because every base
// unit is already a family unit.
TEST(UnitTables, EveryBaseUnitIsAFamilyUnit) {
  for (int code = 0; code < kQuantityKindCount; ++code) {
    const auto kind = static_cast<QuantityKind>(code);
    SCOPED_TRACE(code);
    const auto base = UnitTables::BaseUnits().TryGet(kind);
    ASSERT_TRUE(base.has_value());
    // Fails if the base key is not registered. The loop below then compares addresses, so a
    // definition with equal contents held outside the families would not count.
    const UnitDefinition* definition = UnitTables::TryFind(*base);
    ASSERT_NE(definition, nullptr);
    bool inFamily = false;
    for (const UnitFamily& family : UnitTables::FamiliesByKind()) {
      for (const UnitDefinition* unit : family.Units) inFamily = inFamily || unit == definition;
    }
    EXPECT_TRUE(inFamily);
  }
}

// Registrations grow the registry's look-up maps (a rehash moves what they hold) while other
// threads look units up through keys that have not resolved yet, so every look-up reads the
// maps. ThreadSanitizer reports any registration that is not kept apart from the look-ups.
TEST(UnitTables, RegistrationsMayRaceLookUps) {
  constexpr int kUnits = 300;
  const auto symbolOf = [](int n) { return "race-unit-" + std::to_string(n); };
  std::atomic<bool> registering{true};
  // Counts the readers that have begun. The main thread waits for all three before registering,
  // since otherwise it might finish first and nothing would overlap.
  std::atomic<int> started{0};
  std::vector<int> wrong(3, 0);
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < wrong.size(); ++i) {
    // No fatal assertion belongs between starting these threads and joining them: it would return
    // early and destroy joinable threads, which ends the program. Readers count errors instead,
    // and the main thread reports them.
    readers.emplace_back([&, i] {
      started.fetch_add(1);
      for (int n = 0; registering.load(); n = (n + 1) % kUnits) {
        if (UnitTables::TryFind(SymbolOnly("newton")) == nullptr) ++wrong[i];
        // Found or not yet registered, but never another unit's definition.
        const UnitDefinition* raced = UnitTables::TryFind(SymbolOnly(symbolOf(n)));
        // Unit n is registered with the factor n + 1, so race-unit-41 must show 42. Any other
        // factor means the look-up reached a different unit's entry.
        if (raced != nullptr && raced->Factor.ToDouble() != n + 1) ++wrong[i];
      }
    });
  }
  while (started.load() < static_cast<int>(readers.size())) std::this_thread::yield();
  for (int n = 0; n < kUnits; ++n) {
    UnitTables::RegisterCustom(UnitDefinition::Build(std::nullopt, QuantityKind::Length, UnitSystem::Metric,
                                                     std::nullopt, symbolOf(n), std::nullopt, std::nullopt,
                                                     std::nullopt, ExactRatio(n + 1, 1)));
  }
  // Must come before the joins, because the readers loop until this flag is false and would never
  // finish.
  registering.store(false);
  for (std::thread& t : readers) t.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
  // Samples every 37th unit, nine in all from 0 to 296, to show that the registrations survived
  // the growth of the maps. The factor is relative to the metre, so one unit converts to n + 1.
  for (int n = 0; n < kUnits; n += 37) {
    SCOPED_TRACE(symbolOf(n));
    EXPECT_EQ(UnitKey::Convert(SymbolOnly(symbolOf(n)), U::Metre().Key, 1.0), n + 1);
  }
}

TEST(UnitDefinition, BuildersDeriveTermsFactorsAndSystems) {
  const UnitDefinition squareCentimetre =
      UnitDefinition::Power(QuantityKind::Area, "cm²", U::Centimetre(), 2, "centimetre^2", "cm2");
  ASSERT_TRUE(squareCentimetre.Key.Terms().has_value());
  ASSERT_EQ(squareCentimetre.Key.Terms()->size(), 1u);
  // Power raises the exponent and leaves the scale inside the power: the centimetre's term is the
  // metre at 1/100, and squaring gives exponent 2 at 1/100. The factor carries the square,
  // 1/10000, and the system comes from the base unit.
  EXPECT_EQ(squareCentimetre.Key.Terms()->front(), Term("Metre", 2, 1, 100));
  EXPECT_EQ(squareCentimetre.Factor, ExactRatio(1, 10000));
  EXPECT_EQ(squareCentimetre.System, UnitSystem::Metric);

  const UnitDefinition poundFoot = U::PoundForceFoot();
  ASSERT_EQ(poundFoot.Key.Terms()->size(), 2u);
  EXPECT_EQ((*poundFoot.Key.Terms())[1], Term("Foot", 1, 1, 1));
  const UnitDefinition perFoot = U::PoundForcePerFoot();
  // A quotient negates the exponent of the denominator's term and does not invert its scale.
  // RaiseTerm below keeps the same rule: -1 times 3 gives -3, and 1/12 stays 1/12.
  EXPECT_EQ((*perFoot.Key.Terms())[1], Term("Foot", -1, 1, 1));
  EXPECT_EQ(UnitDefinition::RaiseTerm(Term("Foot", -1, 1, 12), 3), Term("Foot", -3, 1, 12));
  // A scale multiplies the factor: the inch is the foot's factor over twelve.
  EXPECT_EQ(U::Inch().Factor, ExactRatio(3048, 120000));
  EXPECT_FALSE(U::KilogramForcePerSquareCentimetre().Key.Terms().has_value());
  EXPECT_EQ(U::Yard().FromBaseValue(0.9144), 1.0);

  ExpectFailure<std::invalid_argument>(
      [] { (void)UnitDefinition::Power(QuantityKind::Area, "x", U::NewtonPerSquareMillimetre(), 2, "x", std::nullopt); },
      "Cannot derive a unit from the base 'newton/millimetre^2': it has no term list");
  // Numerator and denominator must each have a single term. N·m over m would need three, more than
  // a key may hold, so it is refused rather than simplified to N.
  ExpectFailure<services::StrictGuardFailure>(
      [] {
        (void)UnitDefinition::Quotient(QuantityKind::ForcePerLength, "x", UnitSystem::Metric, U::NewtonMetre(),
                                       U::Metre(), "x", std::nullopt);
      },
      "Term count of the numerator 'newton*metre': expected 1, found 2");
  ExpectFailure<services::StrictGuardFailure>(
      [] {
        (void)UnitDefinition::Product(QuantityKind::Moment, "x", UnitSystem::Metric, U::Newton(), U::NewtonMetre(), "x",
                                      std::nullopt);
      },
      "Term count of the second factor 'newton*metre': expected 1, found 2");
}

TEST(UnitTables, ExtrasRegisterOnceAndConflictingDefinitionsAreRejected) {
  U::RegisterExtras();
  // Registering twice must be harmless, so callers need not track whether the extras are already
  // there.
  U::RegisterExtras();  // the same definitions again change nothing
  const UnitKey alias = U::LengthAlias().Key;
  const UnitKey custom = U::CustomUnit().Key;
  ASSERT_NE(UnitTables::TryFind(alias), nullptr);
  EXPECT_EQ(UnitKey::Convert(alias, U::Millimetre().Key, 2.0), 2000.0);
  // The alias measures the same length as the metre, and 2 of it are 2000 mm, but its own symbol
  // makes it another unit.
  EXPECT_FALSE(alias == U::Metre().Key);
  EXPECT_EQ(custom.Kind(), std::nullopt);
  // Without a kind there is no base unit to go to, so the custom unit is its own base and can't be
  // converted to a length.
  EXPECT_EQ(custom.BaseUnit(), custom);
  ExpectFailure<services::StrictGuardFailure>([&] { (void)UnitKey::Convert(custom, U::Metre().Key, 1.0); },
                                              "Cannot convert between the quantity kinds none and Length");
  UnitDefinition conflicting = U::LengthAlias();
  // Only the factor changes, so the key still finds the registered alias and the registration is
  // judged by the rest of the definition.
  conflicting.Factor = ExactRatio(2, 1);
  ExpectFailure<std::invalid_argument>([&] { UnitTables::RegisterCustom(conflicting); },
                                       "The unit 'metre-alias' is already registered with another definition");
  UnitTables::RegisterCustom(U::Metre());  // identical to the family unit: nothing changes
  UnitDefinition longMetre = U::Metre();
  longMetre.Factor = ExactRatio(2, 1);
  ExpectFailure<std::invalid_argument>([&] { UnitTables::RegisterCustom(longMetre); },
                                       "The unit 'metre' is already registered with another definition");
  // The rejected metre of factor 2 must leave no trace: had it replaced the entry, this would give
  // 2000.
  EXPECT_EQ(UnitKey::Convert(U::Metre().Key, U::Millimetre().Key, 1.0), 1000.0);
}

}  // namespace
}  // namespace numeric
