// Which combinations each check reads, against hand calculations of simply supported beams:
// the favourable forms of the partial-factor code (EN 1990, Table A1.2(B): gamma G,inf = 1.0, a
// favourable variable load at 0), its accidental situation (expression 6.11b), and deflection
// under service-level combinations only (EN 1990 6.14b, the characteristic combination; the
// allowable-stress combinations of the same loads under strength design).
//
// Moments of a simple span under a uniform load: M = w L² / 8; deflection 5 w L⁴ / (384 E I).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/codes/combinations/CombinationUse.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "tests/engine/calculation/driver/DesignInputs.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CalculationResult;
using engine::checks::CheckState;
using engine::records::CalculationInputBlock;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Range;

constexpr double kSpanLength = 6;

// A 6 m IPE 300 on a pin and a roller under uniform loads (N/m, negative downwards), each with its
// category text.
CalculationInputBlock UniformSpan(const std::vector<std::pair<double, const char*>>& loads) {
  std::vector<engine::records::RangeInputValue> ranges;
  int n = 0;
  for (const auto& [w, category] : loads) {
    ranges.push_back(Range("w" + std::to_string(++n), 0, w, kSpanLength, w, category));
  }
  return designinputs::Ipe300(Block(kSpanLength, {}, std::move(ranges),
                                    {Node("A", 0, ElementKindTags::Pinned), Node("B", kSpanLength, ElementKindTags::Roller)}));
}

CalculationResult CalculateSpan(const CalculationInputBlock& inputs, const char* code) {
  designinputs::UseShippedCatalogue();
  return Calculation::RunSingle(std::string(code), inputs, nullptr, false, numeric::UnitPreferences()).Result;
}

// The combination that gave the governing value of an envelope series (4 moment, 7 deflection)
// at the sample, taken from the side of the envelope that holds the value's sign.
const engine::codes::LoadCombination& GoverningCombinationOf(const CalculationResult& r, std::size_t series, int sample,
                                                           double signedValue) {
  const auto& sets = *r.Extremes;
  const auto& sources = signedValue >= 0 ? sets.MaximumSources[series] : sets.MinimumSources[series];
  return (*r.Combinations)[static_cast<std::size_t>(sources[static_cast<std::size_t>(sample)])].Combination;
}

TEST(CombinationUse, FavourableLoadsGiveTheLargerMomentsOfEn1990) {
  struct Case {
    const char* source;
    std::vector<std::pair<double, const char*>> loads;
    double moment;  // N m, the hand value
    const char* label;
  };
  const Case cases[] = {
      {"3 kN/m permanent down, 6 kN/m wind up: (1.5 * 6 - 1.0 * 3) * 36 / 8 = 27.0 kN m (1.35G gives 22.3)",
       {{-3e3, "1"}, {6e3, "13"}},
       27.0e3,
       "1.0G + 1.5Q1 + 1.5ψ0Qi"},
      {"10 permanent, 5 office down, 3 kN/m wind up: (1.35 * 10 + 1.5 * 5) * 36 / 8 = 94.5 kN m, the wind left out "
       "(with it 82.4)",
       {{-10e3, "1"}, {-5e3, "4"}, {3e3, "13"}},
       94.5e3,
       "1.35G + 1.5Q1"},
      {"10 permanent, 5 office, 20 kN/m accidental: (10 + 20 + 0.5 * 5) * 36 / 8 = 146.25 kN m (G + Ad + psi1 Q)",
       {{-10e3, "1"}, {-5e3, "4"}, {-20e3, "17"}},
       146.25e3,
       "G + Ad + ψ1Q1 + ψ2Qi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CalculationResult r = CalculateSpan(UniformSpan(c.loads), "EU");
    const auto& flexure = r.Evaluation->Flexure;
    ASSERT_TRUE(flexure.Value && flexure.Value->Sample);
    // The samples straddle mid-span, which is no breakpoint: 1e-5 covers the miss.
    EXPECT_TRUE(testsupport::NearRel(c.moment, flexure.Value->Demand.Value(), 1e-5));
    const int sample = *flexure.Value->Sample;
    const double largest = r.Extremes->Maximum.Polynomial2[sample].Value();
    const double signedMoment = std::fabs(largest) >= flexure.Value->Demand.Value() * (1 - 1e-12) ? largest : -1.0;
    EXPECT_EQ(c.label, GoverningCombinationOf(r, 4, sample, signedMoment).Label.Text);
  }
}

TEST(CombinationUse, DeflectionReadsOnlyServiceLevelCombinations) {
  struct Case {
    const char* source;
    CalculationInputBlock inputs;
    const char* code;
    double deflection;  // m, the hand value
    CheckState state;
    engine::codes::CombinationKind kind;
    const char* label;
  };
  constexpr double kInch = designinputs::kInch;
  constexpr double kFoot = designinputs::kFoot;
  constexpr double kKip = designinputs::kKip;
  auto ipe = UniformSpan({{-10e3, "1"}, {-5e3, "3"}});
  auto parameters = std::make_shared<engine::records::DesignParameters>(*ipe.DesignParameters);
  parameters->SegmentRatio = numeric::Decimal::Parse("360");
  ipe.DesignParameters = parameters;
  const Case cases[] = {
      {"IPE 300, G 10 + Q 5 kN/m, L/360 = 16.7 mm: 5 * 15e3 * 6^4 / (384 * 210e9 * 8356e-8) = 14.43 mm under G + Q "
       "(the factored 1.35G + 1.5Q would give 20.2 mm and fail)",
       ipe, "EU", 5 * 15e3 * std::pow(kSpanLength, 4) / (384 * 210e9 * 8356e-8), CheckState::Passes,
       engine::codes::CombinationKind::Serviceability, "G + Q1 + ψ0Qi"},
      {"W18X50, 35 ft, D 0.45 + L 0.75 kip/ft under strength design, L/360: 5 w L^4 / 384 E I = 1.746 in under D + L "
       "(AISC Design Example F.1-2B), not under 1.2D + 1.6L",
       designinputs::W18x50Beam(0.0, "360"), "LRFD",
       5 * (1.2 * kKip / kFoot) * std::pow(35 * kFoot, 4) / (384 * 29000 * designinputs::kKsi * 800 * std::pow(kInch, 4)),
       CheckState::Fails, engine::codes::CombinationKind::AllowableStress, "D + L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CalculationResult r = CalculateSpan(c.inputs, c.code);
    const auto& deflection = r.Evaluation->Deflection;
    ASSERT_TRUE(deflection.Value && deflection.Value->Sample);
    EXPECT_TRUE(testsupport::NearRel(c.deflection, deflection.Value->Demand.Value(), 1e-5));
    EXPECT_EQ(c.state, deflection.Status.State);
    const auto& combination = GoverningCombinationOf(r, 7, *deflection.Value->Sample, -1.0);
    EXPECT_EQ(c.kind, combination.Label.Kind);
    EXPECT_EQ(c.label, combination.Label.Text);
    // The strength checks still read the factored combinations.
    ASSERT_TRUE(r.Evaluation->Flexure.Value);
    const double factored = std::string(c.code) == "EU" ? (1.35 * 10e3 + 1.5 * 5e3) * kSpanLength * kSpanLength / 8
                                                        : 1.74 * 35 * 35 / 8 * kKip * kFoot;
    EXPECT_TRUE(testsupport::NearRel(factored, r.Evaluation->Flexure.Value->Demand.Value(), 1e-5));
  }
}

// A member under an accidental load alone has no serviceability combination: its deflection is
// not required, never a pass on a series no combination made.
TEST(CombinationUse, DeflectionWithoutAServiceLevelCombinationIsNotRequired) {
  auto inputs = UniformSpan({{-20e3, "17"}});
  auto parameters = std::make_shared<engine::records::DesignParameters>(*inputs.DesignParameters);
  parameters->SegmentRatio = numeric::Decimal::Parse("360");
  inputs.DesignParameters = parameters;
  const CalculationResult r = CalculateSpan(inputs, "EU");
  EXPECT_EQ(CheckState::NotRequired, r.Evaluation->Deflection.Status.State);
  ASSERT_TRUE(r.Evaluation->Deflection.Status.Absence);
  EXPECT_EQ("no service-level load combination", r.Evaluation->Deflection.Status.Absence->Detail);
  ASSERT_TRUE(r.Evaluation->Flexure.Value);
  EXPECT_TRUE(testsupport::NearRel(20e3 * kSpanLength * kSpanLength / 8, r.Evaluation->Flexure.Value->Demand.Value(), 1e-5));
}

TEST(CombinationUse, EachKindServesTheChecksOfItsLevel) {
  using engine::codes::CombinationKind;
  using engine::codes::CombinationUse;
  using engine::codes::CombinationUses;
  const std::vector<CombinationKind> strengthDesign{CombinationKind::Strength, CombinationKind::AllowableStress};
  EXPECT_EQ((std::vector{CombinationUse::Strength, CombinationUse::Service}), CombinationUses::Of(strengthDesign));
  const std::vector<CombinationKind> allowable{CombinationKind::AllowableStress};
  EXPECT_EQ((std::vector{CombinationUse::StrengthAndService}), CombinationUses::Of(allowable));
  const std::vector<CombinationKind> partial{CombinationKind::Ultimate, CombinationKind::Serviceability};
  EXPECT_EQ((std::vector{CombinationUse::Strength, CombinationUse::Service}), CombinationUses::Of(partial));
}

}  // namespace
