// The combinations of the three design codes, rule by rule and in order.
//
// References: ASCE/SEI 7-22, sections 2.3.1 (strength design) and 2.4.1 (allowable stress
// design); EN 1990:2002 + A1:2005, expressions 6.10, 6.11b, 6.12b, 6.14b, 6.15b and 6.16b with
// Table A1.2(B) (gamma G = 1.35, gamma Q = 1.5) and the psi factors of Table A1.1; AISC Design
// Examples v16, Example F.1-1A. Factors are compared bit for bit with the double products the
// codes' factors make (0.75 * 0.7, 1.5 * 0.6), never with decimal literals.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codes/combinations/AllowableStressCombinations.h"
#include "engine/codes/combinations/CombinationGenerators.h"
#include "engine/codes/combinations/PartialFactorCode.h"
#include "engine/codes/combinations/StrengthDesignCombinations.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

// One expected term: the load's key and the factor left after gamma, psi or an override have been
// combined. The factor is compared exactly, so write a derived one as the same product the
// generator forms, such as 1.5 * 0.6.
struct Term {
  std::string key;
  double factor;
};

// One expected combination, filled by position. Rows without a leading load or parameter stop
// after the terms; a row that has a parameter but no leading load must still write std::nullopt in
// the third place, as the rows for accidental numbers 5 and 7 do.
struct Expected {
  std::string label;
  std::vector<Term> terms;
  std::optional<std::string> leading = std::nullopt;
  std::optional<double> parameter = std::nullopt;
};

// Loads by kind: dead (1), live (3, domestic), roof live (10), snow (12), rain (15), wind (13),
// second wind (14), temperature (16), accidental (17), earthquake (19).
const CategorizedLoad D1("D1", 1), D2("D2", 1), L1("L1", 3), Lr1("Lr1", 10), Lr2("Lr2", 10), S1("S1", 12), S2("S2", 12),
    R1("R1", 15), W1("W1", 13), W2("W2", 14), T1("T1", 16), A1("A1", 17), E1("E1", 19);

// Compares position by position, so a change in the order of combinations or of terms fails just
// as a wrong factor does. kindOfAll is ignored unless checkKind is true, because the partial
// factor code mixes ultimate and serviceability combinations in one result.
void ExpectCombinations(const std::vector<LoadCombination>& actual, const std::vector<Expected>& expected,
                        CombinationKind kindOfAll = CombinationKind::AllowableStress, bool checkKind = false) {
  // The loop indexes both lists with one counter, so unequal sizes must stop here. A failed ASSERT
  // leaves this helper, not the calling test, which goes on to its next case.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("combination " + std::to_string(i) + ": " + actual[i].Describe());
    const LoadCombination& c = actual[i];
    EXPECT_EQ(c.Label.Text, expected[i].label);
    if (checkKind) {
      EXPECT_EQ(c.Label.Kind, kindOfAll);
    }
    EXPECT_EQ(c.LeadingKey, expected[i].leading);
    EXPECT_EQ(c.Parameter, expected[i].parameter);
    // Terms is held by pointer: it must be non-null before the dereferences below, and the sizes
    // must agree before the terms are indexed.
    ASSERT_TRUE(c.Terms);
    ASSERT_EQ(c.Terms->size(), expected[i].terms.size());
    for (std::size_t k = 0; k < expected[i].terms.size(); ++k) {
      EXPECT_EQ((*c.Terms)[k].Load.Key, expected[i].terms[k].key);
      // EXPECT_EQ on doubles has no tolerance: a factor of 0.5249999999999999 would not match an
      // expected 0.525.
      EXPECT_EQ((*c.Terms)[k].EffectiveFactor(), expected[i].terms[k].factor) << "term " << k;
    }
  }
}

// Every two combinations of one generator call have different texts.
void ExpectDistinctTexts(const std::vector<LoadCombination>& combinations) {
  std::set<std::string> texts;
  for (const LoadCombination& c : combinations) {
    // insert reports false in second when the text is already in the set, so a repeat is reported
    // at its second occurrence and the scan continues.
    EXPECT_TRUE(texts.insert(c.Describe()).second) << "repeated text: " << c.Describe();
  }
}

// The companion factors of allowable stress design, formed as the generator forms them.
const double kCompanionSnow = 0.75 * 0.7;  // 0.5249999999999999
// Like the snow factor, this stays a product. Writing 0.45 would give a neighbouring double and
// fail the exact comparison for rule 6.
const double kCompanionWind = 0.75 * 0.6;  // 0.44999999999999996

// These are labels of rules, not of single combinations. One rule can give several combinations
// with the same label, which then differ in their terms; the label keeps its full wording even
// when some of the named loads are absent.
const std::string kAsd1 = "D", kAsd2 = "D + L", kAsd3 = "D + (Lr or 0.7S or R)",
                  kAsd4 = "D + 0.75L + 0.75(Lr or 0.7S or R)", kAsd5 = "D + 0.6(W or W')",
                  kAsd6 = "D + 0.75L + 0.75(0.6(W or W')) + 0.75(Lr or 0.7S or R)", kAsd7 = "0.6D + 0.6(W or W')";

// Checks rules 1 to 7 in sequence. An optional group contributes a choice without it, then one
// with it, so dead and roof live give rule 3 twice: D1 alone, then D1 with both roof loads.
TEST(AllowableStressCode, TheRulesGiveTheCombinationsOfAsce7InOrder) {
  struct Case {
    const char* source;
    std::vector<CategorizedLoad> loads;
    std::vector<Expected> expected;
  };
  // Absent loads decide which rows exist. With W1 and W2 alone there is no row for "no wind",
  // since it would have no terms. With D1, L1, R1 and W1, rule 6 gives four rows: neither, R1, W1,
  // then W1 with R1; wind is the outer loop and the roof group the inner one.
  const Case cases[] = {
      {"no loads", {}, {}},
      {"two dead loads", {D1, D2}, {{kAsd1, {{"D1", 1.0}, {"D2", 1.0}}}}},
      {"dead and snow: rules 2, 5 and 7 give nothing",
       {D1, S1},
       {{kAsd1, {{"D1", 1.0}}},
        {kAsd3, {{"D1", 1.0}}},
        {kAsd3, {{"D1", 1.0}, {"S1", 0.7}}},
        {kAsd4, {{"D1", 1.0}}},
        {kAsd4, {{"D1", 1.0}, {"S1", kCompanionSnow}}},
        {kAsd6, {{"D1", 1.0}}},
        {kAsd6, {{"D1", 1.0}, {"S1", kCompanionSnow}}}}},
      {"wind and second wind without dead or live loads",
       {W1, W2},
       {{kAsd5, {{"W1", 0.6}}},
        {kAsd5, {{"W2", 0.6}}},
        {kAsd6, {{"W1", kCompanionWind}}},
        {kAsd6, {{"W2", kCompanionWind}}},
        {kAsd7, {{"W1", 0.6}}},
        {kAsd7, {{"W2", 0.6}}}}},
      {"a live load alone", {L1}, {{kAsd2, {{"L1", 1.0}}}}},
      {"one alternative holds both roof loads",
       {D1, Lr1, Lr2},
       {{kAsd1, {{"D1", 1.0}}},
        {kAsd3, {{"D1", 1.0}}},
        {kAsd3, {{"D1", 1.0}, {"Lr1", 1.0}, {"Lr2", 1.0}}},
        {kAsd4, {{"D1", 1.0}}},
        {kAsd4, {{"D1", 1.0}, {"Lr1", 0.75}, {"Lr2", 0.75}}},
        {kAsd6, {{"D1", 1.0}}},
        {kAsd6, {{"D1", 1.0}, {"Lr1", 0.75}, {"Lr2", 0.75}}}}},
      {"every kind: the crossing of rule 6 is wind-major",
       {D1, L1, R1, W1},
       {{kAsd1, {{"D1", 1.0}}},
        {kAsd2, {{"D1", 1.0}, {"L1", 1.0}}},
        {kAsd3, {{"D1", 1.0}}},
        {kAsd3, {{"D1", 1.0}, {"R1", 1.0}}},
        {kAsd4, {{"D1", 1.0}, {"L1", 0.75}}},
        {kAsd4, {{"D1", 1.0}, {"L1", 0.75}, {"R1", 0.75}}},
        {kAsd5, {{"D1", 1.0}}},
        {kAsd5, {{"D1", 1.0}, {"W1", 0.6}}},
        {kAsd6, {{"D1", 1.0}, {"L1", 0.75}}},
        {kAsd6, {{"D1", 1.0}, {"L1", 0.75}, {"R1", 0.75}}},
        {kAsd6, {{"D1", 1.0}, {"L1", 0.75}, {"W1", kCompanionWind}}},
        {kAsd6, {{"D1", 1.0}, {"L1", 0.75}, {"W1", kCompanionWind}, {"R1", 0.75}}},
        {kAsd7, {{"D1", 0.6}}},
        {kAsd7, {{"D1", 0.6}, {"W1", 0.6}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<LoadCombination> combinations = CombinationGenerators::BuildAllowableStressCode(c.loads);
    // All results of this code share one kind, so the kind check is switched on here.
    ExpectCombinations(combinations, c.expected, CombinationKind::AllowableStress, true);
    ExpectDistinctTexts(combinations);
  }
}

// The texts of a generator call, for comparing whole outputs.
std::vector<std::string> Texts(const std::vector<LoadCombination>& combinations) {
  // A text holds the kind, label, parameter, and the terms with their factors in order, so
  // comparing two lists of texts also catches combinations that were added, dropped or moved.
  std::vector<std::string> texts;
  for (const LoadCombination& c : combinations) texts.push_back(c.Describe());
  return texts;
}

// The extra loads are mixed in between the others, while D1, L1 and S1 keep their relative order.
// That matters because terms follow the input order: reordering them could change the texts even
// if the extra loads were ignored correctly.
TEST(AllowableStressCode, TemperatureEarthquakeAndAccidentalLoadsChangeNothing) {
  const std::vector<CategorizedLoad> plain{D1, L1, S1};
  const std::vector<CategorizedLoad> withOthers{T1, D1, E1, L1, A1, S1};
  EXPECT_EQ(Texts(CombinationGenerators::BuildAllowableStressCode(withOthers)),
            Texts(CombinationGenerators::BuildAllowableStressCode(plain)));
  EXPECT_EQ(Texts(CombinationGenerators::BuildStrengthDesignCode(withOthers)),
            Texts(CombinationGenerators::BuildStrengthDesignCode(plain)));
}

// Tests the helpers below the generators. Terms filters by kind and keeps input order, so the Lr1
// between S1 and S2 is skipped. When no load matches, Terms returns an empty list but
// OptionalTerms returns no value, which lets a rule tell an absent group from a present one.
TEST(AllowableStressCode, RulesHandTheirAlternativesAsTheLoadsOfOneKind) {
  const std::vector<CategorizedLoad> loads{D1, S1, Lr1, S2};
  const std::vector<PartialFactor> snow = AllowableStressCombinations::Terms(loads, LoadKind::Snow, 0.7);
  // Must hold before snow[0] and snow[1] are read.
  ASSERT_EQ(snow.size(), 2u);
  EXPECT_EQ(snow[0].Load, S1);
  EXPECT_EQ(snow[1].Load, S2);
  // These codes give a complete factor, stored as an override; gamma stays unset, unlike the gamma
  // and psi pairs of the partial factor code.
  EXPECT_EQ(snow[1].Override, 0.7);
  EXPECT_FALSE(snow[1].Gamma.has_value());
  EXPECT_FALSE(AllowableStressCombinations::OptionalTerms(loads, LoadKind::Wind, 0.6).has_value());
  EXPECT_TRUE(StrengthDesignCombinations::Terms(loads, LoadKind::Wind, 1.0).empty());
  EXPECT_EQ(StrengthDesignCombinations::OptionalTerms(loads, LoadKind::RoofLive, 1.6)->size(), 1u);
}

// Snow and roof live have different factors by rule: 0.3 and 0.5 as companions in rules 2 and 4,
// but 1.0 and 1.6 in rule 3. A row with the wrong label would therefore also expect the wrong
// factors.
const std::string kLrfd1 = "1.4D", kLrfd2 = "1.2D + 1.6L + (0.5Lr or 0.3S or 0.5R)",
                  kLrfd3 = "1.2D + (1.6Lr or 1.0S or 1.6R) + (1.0L or 0.5W)",
                  kLrfd4 = "1.2D + 1.0(W or W') + 1.0L + (0.5Lr or 0.3S or 0.5R)", kLrfd5 = "0.9D + 1.0(W or W')";

// Same table layout as the allowable stress test, for five rules. Rule 5 differs from its
// counterpart, rule 7 there: with dead and wind it gives just the row with wind, and no row with
// 0.9D alone.
TEST(StrengthDesignCode, TheRulesGiveTheCombinationsOfAsce7InOrder) {
  struct Case {
    const char* source;
    std::vector<CategorizedLoad> loads;
    std::vector<Expected> expected;
  };
  // Rule 4 needs a wind or roof load before it gives anything, so dead and live yield no rule 4
  // row although 1.0L is one of its terms. In the last case rule 3 crosses two roof choices with
  // two wind choices, roof outermost: neither, W1, Lr1, then Lr1 with W1.
  const Case cases[] = {
      {"no loads", {}, {}},
      {"a dead load alone", {D1}, {{kLrfd1, {{"D1", 1.4}}}, {kLrfd2, {{"D1", 1.2}}}}},
      {"dead and live: rule 4 tests its alternatives, not its fixed terms",
       {D1, L1},
       {{kLrfd1, {{"D1", 1.4}}},
        {kLrfd2, {{"D1", 1.2}, {"L1", 1.6}}},
        {kLrfd3, {{"D1", 1.2}}},
        {kLrfd3, {{"D1", 1.2}, {"L1", 1.0}}}}},
      {"dead and wind",
       {D1, W1},
       {{kLrfd1, {{"D1", 1.4}}},
        {kLrfd2, {{"D1", 1.2}}},
        {kLrfd3, {{"D1", 1.2}}},
        {kLrfd3, {{"D1", 1.2}, {"W1", 0.5}}},
        {kLrfd4, {{"D1", 1.2}}},
        {kLrfd4, {{"D1", 1.2}, {"W1", 1.0}}},
        {kLrfd5, {{"D1", 0.9}, {"W1", 1.0}}}}},
      {"a second-wind load alone enters rules 4 and 5 only", {W2}, {{kLrfd4, {{"W2", 1.0}}}, {kLrfd5, {{"W2", 1.0}}}}},
      {"two snow loads stand in one alternative",
       {D1, S1, S2},
       {{kLrfd1, {{"D1", 1.4}}},
        {kLrfd2, {{"D1", 1.2}}},
        {kLrfd2, {{"D1", 1.2}, {"S1", 0.3}, {"S2", 0.3}}},
        {kLrfd3, {{"D1", 1.2}}},
        {kLrfd3, {{"D1", 1.2}, {"S1", 1.0}, {"S2", 1.0}}},
        {kLrfd4, {{"D1", 1.2}}},
        {kLrfd4, {{"D1", 1.2}, {"S1", 0.3}, {"S2", 0.3}}}}},
      {"roof live and wind: rule 3 is roof-major",
       {D1, Lr1, W1},
       {{kLrfd1, {{"D1", 1.4}}},
        {kLrfd2, {{"D1", 1.2}}},
        {kLrfd2, {{"D1", 1.2}, {"Lr1", 0.5}}},
        {kLrfd3, {{"D1", 1.2}}},
        {kLrfd3, {{"D1", 1.2}, {"W1", 0.5}}},
        {kLrfd3, {{"D1", 1.2}, {"Lr1", 1.6}}},
        {kLrfd3, {{"D1", 1.2}, {"Lr1", 1.6}, {"W1", 0.5}}},
        {kLrfd4, {{"D1", 1.2}}},
        {kLrfd4, {{"D1", 1.2}, {"Lr1", 0.5}}},
        {kLrfd4, {{"D1", 1.2}, {"W1", 1.0}}},
        {kLrfd4, {{"D1", 1.2}, {"W1", 1.0}, {"Lr1", 0.5}}},
        {kLrfd5, {{"D1", 0.9}, {"W1", 1.0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<LoadCombination> combinations = CombinationGenerators::BuildStrengthDesignCode(c.loads);
    // The size and order checks come from the same helper; here the expected kind for all rows is
    // Strength.
    ExpectCombinations(combinations, c.expected, CombinationKind::Strength, true);
    ExpectDistinctTexts(combinations);
  }
}

// The line load of a combination: the sum of factor times the load of each term's key.
double FactoredLoad(const LoadCombination& combination, double dead, double live) {
  double w = 0;
  for (const PartialFactor& term : *combination.Terms) {
    // Any key other than "D" is taken as live load, so this sum suits combinations made from the
    // two loads "D" and "L" alone.
    w += term.EffectiveFactor() * (term.Load.Key == "D" ? dead : live);
  }
  return w;
}

// The label alone may match several combinations of a rule, so the number of terms picks one; the
// first match wins and null means none. The result points into the vector passed in, which must
// stay alive and unchanged while the pointer is used.
const LoadCombination* FindByText(const std::vector<LoadCombination>& combinations, const std::string& label,
                                  std::size_t termCount) {
  for (const LoadCombination& c : combinations) {
    if (c.Label.Text == label && c.TermCount() == termCount) return &c;
  }
  return nullptr;
}

TEST(StrengthDesignCode, TheFactoredLoadsOfAiscDesignExampleF11A) {
  // AISC Design Examples v16, F.1-1A: wD = 0.45 kip/ft, wL = 0.75 kip/ft; LRFD wu = 1.74 kip/ft,
  // ASD wa = 1.20 kip/ft (published to three figures; computed here to 1e-12).
  const double wD = 0.45, wL = 0.75;
  const std::vector<CategorizedLoad> loads{{"D", 1}, {"L", 3}};
  // Both results are kept in named vectors because the pointers found below refer to their
  // elements.
  const std::vector<LoadCombination> strength = CombinationGenerators::BuildStrengthDesignCode(loads);
  const std::vector<LoadCombination> allowable = CombinationGenerators::BuildAllowableStressCode(loads);
  const LoadCombination* lrfd = FindByText(strength, kLrfd2, 2);
  const LoadCombination* asd = FindByText(allowable, kAsd2, 2);
  // FindByText may return null, so both pointers are checked before they are dereferenced.
  ASSERT_NE(lrfd, nullptr);
  ASSERT_NE(asd, nullptr);
  // 1.2 * 0.45 + 1.6 * 0.75 = 0.54 + 1.20 = 1.74. Sums of rounded products need not hit the
  // decimal value exactly, hence a tolerance here instead of bit equality.
  EXPECT_NEAR_REL(1.74, FactoredLoad(*lrfd, wD, wL), 1e-12);
  // 1.0 * 0.45 + 1.0 * 0.75 = 1.20, from the rule 2 row that holds both loads.
  EXPECT_NEAR_REL(1.20, FactoredLoad(*asd, wD, wL), 1e-12);
}

// Category 40 has no entry in the table that maps categories to kinds, so the two codes that work
// by kind throw. The partial factor code returns the same rows it would give for D1 alone.
TEST(StrengthDesignCode, KindCodesFailOnACategoryOutsideTheTableButThePartialFactorCodeLeavesItOut) {
  const std::vector<CategorizedLoad> loads{D1, {"X", 40}};
  EXPECT_THROW((void)CombinationGenerators::BuildStrengthDesignCode(loads), std::out_of_range);
  EXPECT_THROW((void)CombinationGenerators::BuildAllowableStressCode(loads), std::out_of_range);
  const std::vector<LoadCombination> partial = CombinationGenerators::BuildPartialFactorCode(loads, {});
  // X appears in neither row. D1 has category 1 and still counts as permanent, as do the category
  // 0 loads used in later tests.
  ExpectCombinations(partial, {{"1.35G + 1.5Q1 + 1.5ψ0Qi", {{"D1", 1.35}}}, {"G + ψ2Q", {{"D1", 1.0}}}});
}

// Here the label names the design situation. Leading and accompanying loads are told apart by
// LeadingKey and the factors, so wind-led and snow-led rows share a label.
const std::string kFundamental = "1.35G + 1.5Q1 + 1.5ψ0Qi", kAccidental = "G + Ad + ψ2Q", kSeismic = "G + AEd + ψ2Q",
                  kCharacteristic = "G + Q1 + ψ0Qi", kFrequent = "G + ψ1Q1 + ψ2Qi", kQuasiPermanent = "G + ψ2Q";
// The favourable forms of 6.10 (Table A1.2(B): gamma G,inf = 1.0, a favourable variable load at 0)
// and the accidental situation of 6.11b with a leading variable load.
const std::string kFavourableG = "1.0G + 1.5Q1 + 1.5ψ0Qi", kLeadingOnly = "1.35G + 1.5Q1",
                  kFavourableGLeadingOnly = "1.0G + 1.5Q1", kAccidentalLeading = "G + Ad + ψ1Q1 + ψ2Qi";

TEST(PartialFactorCode, GWindAndSnowGiveTheWorkedCombinationsOfEn1990) {
  // EN 1990 6.10 with snow (psi0 0.5, category 12) and wind (psi0 0.6): 1.35G + 1.5W + 0.75S
  // (wind leading) and 1.35G + 1.5S + 0.9W (snow leading).
  const CategorizedLoad g("G", 0), w("W", 13), s("S", 12);
  // The input order sets both the order in which loads lead (W, then S) and the order of terms
  // within a row: W stays before S even where S leads.
  const std::vector<CategorizedLoad> loads{g, w, s};
  const std::vector<LoadCombination> combinations = CombinationGenerators::BuildPartialFactorCode(loads, {});
  // The rows run from fundamental through favourable, frequent and characteristic to
  // quasi-permanent. Each leader brings three favourable forms: permanent load at 1.0,
  // accompanying load left out, and both together. Terms with a zero psi2 are dropped, so the
  // frequent row led by W has no S, and the quasi-permanent row keeps G alone.
  ExpectCombinations(combinations, {{kFundamental, {{"G", 1.35}}},
                                    {kFundamental, {{"G", 1.35}, {"W", 1.5}, {"S", 1.5 * 0.5}}, "W"},
                                    {kFundamental, {{"G", 1.35}, {"W", 1.5 * 0.6}, {"S", 1.5}}, "S"},
                                    {kFavourableG, {{"G", 1.0}, {"W", 1.5}, {"S", 1.5 * 0.5}}, "W"},
                                    {kLeadingOnly, {{"G", 1.35}, {"W", 1.5}}, "W"},
                                    {kFavourableGLeadingOnly, {{"G", 1.0}, {"W", 1.5}}, "W"},
                                    {kFavourableG, {{"G", 1.0}, {"W", 1.5 * 0.6}, {"S", 1.5}}, "S"},
                                    {kLeadingOnly, {{"G", 1.35}, {"S", 1.5}}, "S"},
                                    {kFavourableGLeadingOnly, {{"G", 1.0}, {"S", 1.5}}, "S"},
                                    {kFrequent, {{"G", 1.0}, {"W", 0.2}}, "W"},
                                    {kFrequent, {{"G", 1.0}, {"S", 0.2}}, "S"},
                                    {kCharacteristic, {{"G", 1.0}, {"W", 1.0}, {"S", 0.5}}, "W"},
                                    {kCharacteristic, {{"G", 1.0}, {"W", 0.6}, {"S", 1.0}}, "S"},
                                    {kQuasiPermanent, {{"G", 1.0}}}});
  ExpectDistinctTexts(combinations);
  // The accompanying terms carry gamma and psi; only the effective factor multiplies them.
  const PartialFactor& accompanyingSnow = (*combinations[1].Terms)[2];
  // Keeping gamma and psi apart leaves both values readable on the term; their product, 0.75,
  // appears only through EffectiveFactor.
  EXPECT_EQ(accompanyingSnow.Gamma, 1.5);
  EXPECT_EQ(accompanyingSnow.Psi, 0.5);
  EXPECT_FALSE(accompanyingSnow.Override.has_value());
  // 1.5 * 0.6 in doubles falls just below 0.9. The literal pins that result independently of the
  // products written in the table above.
  EXPECT_EQ((*combinations[2].Terms)[1].EffectiveFactor(), 0.8999999999999999);
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    // Three fundamental and six favourable rows come first, so indices 0 to 8 are ultimate and 9
    // to 13 serviceability. Adding a row to either group moves this boundary.
    EXPECT_EQ(combinations[i].Label.Kind, i < 9 ? CombinationKind::Ultimate : CombinationKind::Serviceability) << i;
  }
}

// Covers what depends on the mix of loads: situations that need an accidental or seismic load,
// leaders excluded by a zero psi1, and rows that vanish when no term is left.
TEST(PartialFactorCode, TheOtherCasesOfTheCode) {
  const CategorizedLoad g("G", 0), q("Q", 4), roof("R", 10), a("A", 17), e("E", 19);
  struct Case {
    const char* source;
    std::vector<CategorizedLoad> loads;
    // Each number yields one accidental row and comes back as the row's Parameter, converted from
    // integer to double: 5 becomes 5.0.
    std::vector<std::int32_t> accidentalNumbers;
    std::vector<Expected> expected;
  };
  // With the numbers 5 and 7 the accidental rows come in two groups. The numbered ones place Q
  // before A; the ones without a number follow and place A before Q. For the roof load alone, a
  // zero psi1 removes the frequent row and a zero psi2 leaves the quasi-permanent row without
  // terms, so neither is given.
  const Case cases[] = {
      {"no loads", {}, {}, {}},
      {"one permanent load", {g}, {}, {{kFundamental, {{"G", 1.35}}}, {kQuasiPermanent, {{"G", 1.0}}}}},
      {"a permanent and an office load",
       {g, q},
       {},
       {{kFundamental, {{"G", 1.35}}},
        {kFundamental, {{"G", 1.35}, {"Q", 1.5}}, "Q"},
        {kFavourableG, {{"G", 1.0}, {"Q", 1.5}}, "Q"},
        {kFrequent, {{"G", 1.0}, {"Q", 0.5}}, "Q"},
        {kCharacteristic, {{"G", 1.0}, {"Q", 1.0}}, "Q"},
        {kQuasiPermanent, {{"G", 1.0}, {"Q", 0.3}}}}},
      {"roof live alone leads no frequent combination and drops out of the quasi-permanent one",
       {roof},
       {},
       {{kFundamental, {{"R", 1.5}}, "R"}, {kCharacteristic, {{"R", 1.0}}, "R"}}},
      {"an accidental load without numbers: the accidental situation alone",
       {g, a},
       {},
       {{kFundamental, {{"G", 1.35}}}, {kAccidental, {{"G", 1.0}, {"A", 1.0}}}, {kQuasiPermanent, {{"G", 1.0}}}}},
      {"an accidental load with the numbers 5 and 7",
       {g, q, a},
       {5, 7},
       {{kFundamental, {{"G", 1.35}}},
        {kFundamental, {{"G", 1.35}, {"Q", 1.5}}, "Q"},
        {kFavourableG, {{"G", 1.0}, {"Q", 1.5}}, "Q"},
        {kAccidental, {{"G", 1.0}, {"Q", 0.3}, {"A", 1.0}}, std::nullopt, 5.0},
        {kAccidental, {{"G", 1.0}, {"Q", 0.3}, {"A", 1.0}}, std::nullopt, 7.0},
        {kAccidentalLeading, {{"G", 1.0}, {"A", 1.0}, {"Q", 0.5}}, "Q"},
        {kAccidental, {{"G", 1.0}, {"A", 1.0}, {"Q", 0.3}}},
        {kFrequent, {{"G", 1.0}, {"Q", 0.5}}, "Q"},
        {kCharacteristic, {{"G", 1.0}, {"Q", 1.0}}, "Q"},
        {kQuasiPermanent, {{"G", 1.0}, {"Q", 0.3}}}}},
      {"a seismic load",
       {g, q, e},
       {},
       {{kFundamental, {{"G", 1.35}}},
        {kFundamental, {{"G", 1.35}, {"Q", 1.5}}, "Q"},
        {kFavourableG, {{"G", 1.0}, {"Q", 1.5}}, "Q"},
        {kSeismic, {{"G", 1.0}, {"Q", 0.3}, {"E", 1.0}}},
        {kFrequent, {{"G", 1.0}, {"Q", 0.5}}, "Q"},
        {kCharacteristic, {{"G", 1.0}, {"Q", 1.0}}, "Q"},
        {kQuasiPermanent, {{"G", 1.0}, {"Q", 0.3}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<LoadCombination> combinations =
        CombinationGenerators::BuildPartialFactorCode(c.loads, c.accidentalNumbers);
    // The kind arguments are left at their defaults because one result holds both ultimate and
    // serviceability rows.
    ExpectCombinations(combinations, c.expected);
    ExpectDistinctTexts(combinations);
  }
}

// EN 1990 6.11b: G + Ad + (psi1,1 or psi2,1) Qk,1 + psi2,i Qk,i. Office load (psi1 0.5, psi2
// 0.3) and wind (psi1 0.2, psi2 0); roof live (psi1 0) leads none. Both choices for the main
// variable load are made, so either national choice is covered.
TEST(PartialFactorCode, TheAccidentalSituationLeadsWithEachVariableLoadAtPsi1) {
  const CategorizedLoad g("G", 1), q("Q", 4), w("W", 13), roof("R", 10), a("A", 17);
  // Calls the step directly rather than through the generator. Terms come out as permanent,
  // accidental, then variable loads, whatever place A had in the input.
  const std::vector<LoadCombination> situation = PartialFactorCode::AccidentalSituation(std::vector{g, q, w, roof, a});
  // Zero factors stay in the lists here, so W and R appear at 0.0. Q leads at 0.5 with W at 0.0; W
  // leads at 0.2 with Q at 0.3; the last row has no leader and takes psi2 for every variable load.
  ExpectCombinations(situation,
                     {{kAccidentalLeading, {{"G", 1.0}, {"A", 1.0}, {"Q", 0.5}, {"W", 0.0}, {"R", 0.0}}, "Q"},
                      {kAccidentalLeading, {{"G", 1.0}, {"A", 1.0}, {"Q", 0.3}, {"W", 0.2}, {"R", 0.0}}, "W"},
                      {kAccidental, {{"G", 1.0}, {"A", 1.0}, {"Q", 0.3}, {"W", 0.0}, {"R", 0.0}}}});
  for (const LoadCombination& c : situation) EXPECT_EQ(c.Label.Kind, CombinationKind::Ultimate);
  // Without an accidental load there is no such situation, and the result is empty rather than an
  // error.
  EXPECT_TRUE(PartialFactorCode::AccidentalSituation(std::vector{g, q, w}).empty());
}

// Without a permanent load there is no favourable permanent form; with one variable load there is
// no accompanying load to leave out.
TEST(PartialFactorCode, FavourableFormsAppearOnlyWhereTheyDiffer) {
  const CategorizedLoad g("G", 1), q("Q", 4), w("W", 13);
  // With no permanent load, the single remaining variant per leader is the one that leaves out the
  // accompanying load.
  ExpectCombinations(PartialFactorCode::FavourableFundamental(std::vector{q, w}),
                     {{kLeadingOnly, {{"Q", 1.5}}, "Q"}, {kLeadingOnly, {{"W", 1.5}}, "W"}});
  // With one variable load, leaving out the accompanying loads would repeat the ordinary
  // fundamental row, so just the form with G at 1.0 remains.
  ExpectCombinations(PartialFactorCode::FavourableFundamental(std::vector{g, w}), {{kFavourableG, {{"G", 1.0}, {"W", 1.5}}, "W"}});
  // No variable load means no leader, and hence no favourable form.
  EXPECT_TRUE(PartialFactorCode::FavourableFundamental(std::vector{g}).empty());
}

// Leaders are taken by position, so two equal loads give two led rows. Within each row both Q
// terms have the full 1.5 and neither is reduced by psi0. The two rows are identical, which is why
// the check for distinct texts is not used here.
TEST(PartialFactorCode, TwoVariableLoadsThatAreTheSameLoadBothLead) {
  const CategorizedLoad g("G", 0), q("Q", 4);
  const std::vector<LoadCombination> fundamental = PartialFactorCode::Fundamental(std::vector{g, q, q});
  ExpectCombinations(fundamental, {{kFundamental, {{"G", 1.35}}},
                                   {kFundamental, {{"G", 1.35}, {"Q", 1.5}, {"Q", 1.5}}, "Q"},
                                   {kFundamental, {{"G", 1.35}, {"Q", 1.5}, {"Q", 1.5}}, "Q"}});
}

TEST(LoadCombinations, TextsIdentifyACombinationWhileRecordsCompareTheirTermListsByIdentity) {
  // Each call allocates a new term list, so two results have equal contents but different list
  // pointers. That is the difference the equality checks below rely on.
  const auto build = [] {
    return LoadCombination(CombinationLabel{kLrfd2, CombinationKind::Strength}, std::nullopt,
                           std::make_shared<const std::vector<PartialFactor>>(
                               std::vector<PartialFactor>{PartialFactor(D1, 1.2), PartialFactor(L1, 1.6)}),
                           std::nullopt);
  };
  const LoadCombination first = build();
  const LoadCombination second = build();
  // Equality compares the pointer to the terms, not the terms themselves, so code that needs
  // equality by content must use SameSourceAs or the text.
  EXPECT_FALSE(first == second);
  EXPECT_EQ(first.Describe(), second.Describe());
  // Fixes the text format: kind in brackets, label, then each load with its category and factor.
  // Other checks in these tests compare such texts, so a change of format reaches them too.
  EXPECT_EQ(first.Describe(), "[Strength] 1.2D + 1.6L + (0.5Lr or 0.3S or 0.5R): D1 (1) × 1.2 + L1 (3) × 1.6");
  // A copy shares the list and is equal; as sources of load terms, equal texts are one source.
  const LoadCombination copy = first;
  EXPECT_TRUE(copy == first);
  // Equal records must have equal hashes, or hashed lookups would miss a copy.
  EXPECT_EQ(copy.GetHashCode(), first.GetHashCode());
  EXPECT_TRUE(first.SameSourceAs(second));
  // With returns a changed copy and leaves first as it was. The new parameter enters the text as
  // "(5)", so the two no longer count as one source.
  const LoadCombination other = first.With(&LoadCombination::Parameter, std::optional<double>(5.0));
  EXPECT_EQ(other.Describe(), "[Strength] 1.2D + 1.6L + (0.5Lr or 0.3S or 0.5R) (5): D1 (1) × 1.2 + L1 (3) × 1.6");
  EXPECT_FALSE(first.SameSourceAs(other));
  // The two objects are separate allocations seen through their base type, so Same can succeed
  // here only by comparing what they describe, not their addresses.
  const std::shared_ptr<const records::TermSource> a = std::make_shared<LoadCombination>(first);
  const std::shared_ptr<const records::TermSource> b = std::make_shared<LoadCombination>(second);
  EXPECT_TRUE(records::TermSource::Same(a, b));
  // A null source is accepted as an argument and never matches an existing one.
  EXPECT_FALSE(records::TermSource::Same(a, nullptr));
}

}  // namespace
}  // namespace engine::codes
