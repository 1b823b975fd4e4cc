// The category table, the category rule of a calculation and the factor of a term.
//
// Reference: EN 1990:2002 + A1:2005, Table A1.1 (recommended values of psi factors for
// buildings); category H (roofs) with psi1 = psi2 = 0 as in the UK National Annex. Action
// categories 2 to 8 are the imposed-load categories A to G, 9 is H, 10 and 11 snow (sites above
// and below 1000 m altitude), 12 wind, 13 temperature.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codes/combinations/CombinationGenerators.h"
#include "engine/codes/combinations/LoadCategory.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using testsupport::ExpectFailure;

// Checks how a load's category code leads to a class, a kind, an action category and psi factors,
// and how factors act in a combination term. The first tests walk the code table and its edges,
// the next ones follow text through parsing and resolving, where unusable input becomes a live
// load, and the last ones cover the effective factor and its text. A load category and its action
// category are different numbers: load category 12 is action category 11.
struct Row {
  LoadCategory category;
  LoadClass loadClass;
  LoadKind kind;
  std::int32_t action;
  std::optional<CombinationFactors> factors;  // EN 1990 Table A1.1 row, absent for none
};

// Values stand in the order psi0, psi1, psi2. Categories with equal rows share a constant, so load
// categories 3 and 4 both expect 0.7, 0.5, 0.3.
constexpr CombinationFactors kCategoryAB{0.7, 0.5, 0.3};   // A domestic, B offices
constexpr CombinationFactors kCategoryCDF{0.7, 0.7, 0.6};  // C congregation, D shopping, F traffic <= 30 kN
constexpr CombinationFactors kCategoryE{1.0, 0.9, 0.8};    // E storage
constexpr CombinationFactors kCategoryG{0.7, 0.5, 0.3};    // G traffic 30 to 160 kN
constexpr CombinationFactors kRoofH{0.7, 0.0, 0.0};        // H roofs (UK NA)
constexpr CombinationFactors kSnowHigh{0.7, 0.5, 0.2};     // snow, H > 1000 m
constexpr CombinationFactors kSnowLow{0.5, 0.2, 0.0};      // snow, H <= 1000 m
constexpr CombinationFactors kWind{0.6, 0.2, 0.0};
constexpr CombinationFactors kTemperature{0.6, 0.5, 0.0};

TEST(LoadCategories, EveryRowMatchesTheFactorsOfEn1990TableA11) {
  // Several load categories lead to one action category: 2 and 7 both give 6 and so the storage
  // factors, 13 and 14 both give 12, and rain (15) shares 9 with the roof load (10). The rows
  // cover codes 0 to 21 without a gap.
  const Row rows[] = {
      {0, LoadClass::Permanent, LoadKind::Dead, 0, std::nullopt},
      {1, LoadClass::Permanent, LoadKind::Dead, 1, std::nullopt},
      {2, LoadClass::Variable, LoadKind::Live, 6, kCategoryE},
      {3, LoadClass::Variable, LoadKind::Live, 2, kCategoryAB},
      {4, LoadClass::Variable, LoadKind::Live, 3, kCategoryAB},
      {5, LoadClass::Variable, LoadKind::Live, 4, kCategoryCDF},
      {6, LoadClass::Variable, LoadKind::Live, 5, kCategoryCDF},
      {7, LoadClass::Variable, LoadKind::Live, 6, kCategoryE},
      {8, LoadClass::Variable, LoadKind::Live, 7, kCategoryCDF},
      {9, LoadClass::Variable, LoadKind::Live, 8, kCategoryG},
      {10, LoadClass::Variable, LoadKind::RoofLive, 9, kRoofH},
      {11, LoadClass::Variable, LoadKind::Snow, 10, kSnowHigh},
      {12, LoadClass::Variable, LoadKind::Snow, 11, kSnowLow},
      {13, LoadClass::Variable, LoadKind::Wind, 12, kWind},
      {14, LoadClass::Variable, LoadKind::WindAlternate, 12, kWind},
      {15, LoadClass::Variable, LoadKind::Rain, 9, kRoofH},
      {16, LoadClass::Variable, LoadKind::Temperature, 13, kTemperature},
      {17, LoadClass::Accidental, LoadKind::Accidental, 14, std::nullopt},
      {18, LoadClass::Accidental, LoadKind::Accidental, 15, std::nullopt},
      {19, LoadClass::Seismic, LoadKind::Earthquake, 16, std::nullopt},
      {20, LoadClass::Seismic, LoadKind::Earthquake, 17, std::nullopt},
      {21, LoadClass::Seismic, LoadKind::Earthquake, 18, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.category);
    EXPECT_EQ(CombinationRules::ClassOf(r.category), r.loadClass);
    EXPECT_EQ(CombinationRules::KindOf(r.category), r.kind);
    EXPECT_EQ(static_cast<std::int32_t>(CombinationRules::ActionCategoryOf(r.category)), r.action);
    // An absent optional must not be dereferenced, so it also selects the failure check. Row 17,
    // for instance, expects std::invalid_argument with 14 in its text, not 17.
    if (r.factors) {
      EXPECT_EQ(CombinationFactors::Of(r.category), *r.factors);
    } else {
      // The rows without factors fail with the action category's text.
      ExpectFailure<std::invalid_argument>([&] { (void)CombinationFactors::Of(r.category); }, std::to_string(r.action));
    }
  }
}

// ClassOf answers an unknown code with an empty optional, while KindOf, ActionCategoryOf and
// CombinationFactors::Of throw std::out_of_range. The codes 22 and -1 lie right beside the valid
// range and so pin both limits.
TEST(LoadCategories, CodesOutsideTheTableHaveNoClassAndNoKind) {
  EXPECT_EQ(CombinationRules::ClassOf(22), std::nullopt);
  EXPECT_EQ(CombinationRules::ClassOf(-1), std::nullopt);
  EXPECT_EQ(CombinationRules::ClassOf(40), std::nullopt);
  testsupport::ExpectFailures({
      {"KindOf(22)", [] { (void)CombinationRules::KindOf(22); }, testsupport::FailsWith<std::out_of_range>,
       "the load category must lie within 0 to 21; found 22"},
      {"KindOf(-1)", [] { (void)CombinationRules::KindOf(-1); }, testsupport::FailsWith<std::out_of_range>,
       "the load category must lie within 0 to 21; found -1"},
      {"ActionCategoryOf(22)", [] { (void)CombinationRules::ActionCategoryOf(22); },
       testsupport::FailsWith<std::out_of_range>, "the load category must lie within 0 to 21; found 22"},
      {"factors of 40", [] { (void)CombinationFactors::Of(40); }, testsupport::FailsWith<std::out_of_range>,
       "the load category must lie within 0 to 21; found 40"},
  });
  // A class filter never selects such a load; a kind filter fails on it.
  const CategorizedLoad stray("X", 40);
  // The empty class of code 40 equals none of the four, so each filter returns false without
  // throwing.
  for (const LoadClass c : {LoadClass::Permanent, LoadClass::Variable, LoadClass::Accidental, LoadClass::Seismic}) {
    EXPECT_FALSE(LoadClassFilter::Create(c)(stray));
  }
  EXPECT_THROW((void)LoadKindFilter::Create(LoadKind::Live)(stray), std::out_of_range);
  EXPECT_TRUE(LoadKindFilter::Create(LoadKind::Snow)(CategorizedLoad("S", 12)));
  EXPECT_TRUE(LoadClassFilter::Create(LoadClass::Variable)(CategorizedLoad("S", 12)));
}

TEST(LoadCategories, ParseCategoryReadsADecimalIntegerWithoutARangeCheck) {
  struct Case {
    const char* text;
    std::optional<LoadCategory> expected;
  };
  // One leading sign is accepted, as +7 gives 7, but +-3 is not. The whole text must be a number,
  // so 1.5 and a trailing blank give no value, and neither does a number too large for the integer
  // type. The code 40 parses, because ResolveCategory applies the table limits.
  const Case cases[] = {{"12", 12},
                        {"x", std::nullopt},
                        {"40", 40},
                        {"0", 0},
                        {"-1", -1},
                        {"+7", 7},
                        {"", std::nullopt},
                        {"1.5", std::nullopt},
                        {"12 ", std::nullopt},
                        {"+-3", std::nullopt},
                        {"99999999999", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CombinationRules::ParseCategory(c.text), c.expected);
  }
}

class ResolveCategoryTest : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::SoftAnalysis()};
};

TEST_F(ResolveCategoryTest, EveryLoadGetsACategoryAndCodesOutsideTheTableAreReported) {
  struct Case {
    const char* source;
    std::optional<std::string> text;
    LoadCategory expected;
    bool reported;
  };
  // Category 2 is the fallback for all unusable input here, but only a readable code outside 0 to
  // 21 is reported. Missing text and text that is no number fall back silently.
  const Case cases[] = {
      {"a wind load", "13", 13, false},   {"own weight", "0", 0, false},
      {"the last code", "21", 21, false}, {"no category", std::nullopt, 2, false},
      {"unreadable text", "x", 2, false}, {"a code outside the table", "40", 2, true},
      {"a negative code", "-1", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Messages pile up over the loop; without the clearing, the case -1 would count 2 instead of
    // 1.
    reports_->messages.clear();
    EXPECT_EQ(CombinationRules::ResolveCategory(c.text), c.expected);
    EXPECT_EQ(reports_->messages.size(), c.reported ? 1u : 0u);
  }
  reports_->messages.clear();
  (void)CombinationRules::ResolveCategory(std::string("40"));
  ASSERT_EQ(reports_->messages.size(), 1u);
  EXPECT_EQ(reports_->messages[0],
            "the load category 40 lies outside 0 to 21; the load is taken as a live load (category 2)");
}

TEST_F(ResolveCategoryTest, ALoadWithACodeOutsideTheTableIsFactoredAsALiveLoad) {
  // Without the rule the strength-design generator would fail on code 40 and the partial-factor
  // generator would leave the load out; resolved, it takes the live-load factor 1.6.
  const std::vector<CategorizedLoad> loads{{"D", 1}, {"Q", CombinationRules::ResolveCategory(std::string("40"))}};
  // Q already carries category 2 here, since the code was replaced while the load was being made.
  // Resolving has to come before building.
  const std::vector<LoadCombination> combinations = CombinationGenerators::BuildStrengthDesignCode(loads);
  ASSERT_GE(combinations.size(), 2u);
  ASSERT_EQ(combinations[1].TermCount(), 2u);
  EXPECT_EQ((*combinations[1].Terms)[1].Load.Key, "Q");
  EXPECT_EQ((*combinations[1].Terms)[1].EffectiveFactor(), 1.6);
  const std::vector<LoadCombination> partial = CombinationGenerators::BuildPartialFactorCode(loads, {});
  ASSERT_GE(partial.size(), 2u);
  EXPECT_EQ(partial[1].LeadingKey, "Q");
  // The single message comes from resolving 40; building both sets of combinations adds none.
  EXPECT_EQ(reports_->messages.size(), 1u);
}

// An override replaces gamma and psi: 1.5 and 0.7 with an override of 2.0 give 2.0, not 1.05.
// Without one, an absent factor counts as 1, so a term with no factor at all gives 1.0.
TEST(PartialFactors, TheEffectiveFactorIsTheOverrideOrTheProductOfTheFactorsPresent) {
  const CategorizedLoad q("Q", 4);
  struct Case {
    const char* source;
    PartialFactor term;
    double expected;
  };
  // With one number after the load the constructor takes an override, with two arguments it takes
  // gamma and psi; std::nullopt keeps the place of an absent one.
  const Case cases[] = {
      {"no factor at all", PartialFactor(q), 1.0},
      {"only psi", PartialFactor(q, std::nullopt, 0.3), 0.3},
      {"only gamma", PartialFactor(q, 1.35, std::nullopt), 1.35},
      {"gamma and psi", PartialFactor(q, 1.5, 0.7), 1.5 * 0.7},
      {"override wins", PartialFactor(q, 1.5, 0.7).With(&PartialFactor::Override, std::optional<double>(2.0)), 2.0},
      {"override alone", PartialFactor(q, 0.5249999999999999), 0.75 * 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Compares doubles exactly, so the expected products are written as products and not as
    // rounded decimals.
    EXPECT_EQ(c.term.EffectiveFactor(), c.expected);
  }
}

TEST(PartialFactors, TextsShowTheLoadAndItsFactorsToFifteenDigits) {
  const CategorizedLoad s("S1", 12);
  // The double product of 0.75 and 0.7 is 0.5249999999999999, which reads 0.525 at fifteen digits.
  // A term with an override shows that factor alone, without gamma and psi.
  EXPECT_EQ(PartialFactor(s, 0.75 * 0.7).Describe(), "S1 (12) × 0.525");
  EXPECT_EQ(PartialFactor(s, 1.5, 0.5).Describe(), "S1 (12) γ=1.5 ψ=0.5");
  EXPECT_EQ(PartialFactor(s, 1.5 * 0.6, std::nullopt).Describe(), "S1 (12) γ=0.9 ψ=");
  // An absent factor leaves its place empty and is not written as 1, though it counts as 1 in the
  // product.
  EXPECT_EQ(PartialFactor(s).Describe(), "S1 (12) γ= ψ=");
}

}  // namespace
}  // namespace engine::codes
