// Governing values, the evaluation of a calculation's checks and the summary of the derived
// series. Expected values are hand calculations from the inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/results/CheckSelection.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/DesignChecks.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CheckResults.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberModel.h"
#include "engine/records/SectionProperties.h"
#include "tests/engine/checks/strengths/Sections.h"

namespace {

using engine::analysis::CheckSelection;
using engine::analysis::GoverningValue;
using engine::analysis::ResultEvaluation;
using engine::analysis::ResultSets;
using engine::checks::CheckAbsence;
using engine::checks::CheckReason;
using engine::checks::CheckRunResults;
using engine::checks::CheckState;
using engine::records::AnalysisSeries;
using numeric::BoundedDouble;
using numeric::BoundedVector;

BoundedVector Exact(std::initializer_list<double> values) {
  std::vector<BoundedDouble> items;
  for (double v : values) items.push_back(BoundedDouble::Exact(v));
  BoundedVector out(static_cast<std::int32_t>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) out[static_cast<std::int32_t>(i)] = items[i];
  return out;
}

CheckSelection AllSelected() {
  CheckSelection s;
  s.Flags.fill(true);
  return s;
}

TEST(GoverningValueTest, SearchesTakeTheLargestRatioOrDemand) {
  struct Case {
    const char* name;
    BoundedVector demand;
    BoundedVector capacities;
    int sample;
    double demandValue;
    std::optional<double> ratio;
  };
  const Case cases[] = {
      {"ratios 0.5, 0.6, 1.0", Exact({2, -6, 5}), Exact({4, 10, 5}), 2, 5, 1.0},
      {"no capacity: largest demand", Exact({2, -6, 5}), BoundedVector(), 1, 6, std::nullopt},
      {"ties keep the earlier", Exact({3, 3}), Exact({6, 6}), 0, 3, 0.5},
      {"zeros within their bounds", BoundedVector::FromValues({BoundedDouble(1e-16, 1), BoundedDouble(-3e-16, 1000)}),
       BoundedVector(), 0, 1e-16, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GoverningValue g = ResultEvaluation::GoverningAgainstVector(c.demand, c.capacities);
    EXPECT_EQ(g.Sample, c.sample);
    EXPECT_DOUBLE_EQ(g.Demand.Value(), c.demandValue);
    ASSERT_EQ(g.Ratio.has_value(), c.ratio.has_value());
    if (c.ratio) {
      EXPECT_NEAR(g.Ratio->Value(), *c.ratio, 1e-12);
    }
  }
  const GoverningValue one = ResultEvaluation::GoverningAgainstValue(Exact({3, 3}), BoundedDouble::Exact(6));
  EXPECT_EQ(one.Sample, 0);
  EXPECT_DOUBLE_EQ(one.Ratio->Value(), 0.5);

  const GoverningValue empty = ResultEvaluation::GoverningAgainstVector(BoundedVector(0), BoundedVector());
  EXPECT_FALSE(empty.Sample.has_value());
  EXPECT_FALSE(empty.Ratio.has_value());
}

TEST(GoverningValueTest, StatusPassesAtOneAndFailsWithoutCapacity) {
  const CheckAbsence none{CheckReason::NoLimitSet, {}};
  const auto status = [&](const BoundedVector& demand, const BoundedVector& capacities) {
    return ResultEvaluation::StatusOf(ResultEvaluation::GoverningAgainstVector(demand, capacities), none).State;
  };
  EXPECT_EQ(status(Exact({2, -6, 5}), Exact({4, 10, 5})), CheckState::Passes);
  EXPECT_EQ(status(Exact({2, -6, 5.5}), Exact({4, 10, 5})), CheckState::Fails);
  // Without a capacity: not required when no limit was set, not checked for any other reason.
  EXPECT_EQ(status(Exact({2, -6, 5}), BoundedVector()), CheckState::NotRequired);
  EXPECT_EQ(ResultEvaluation::StatusOf(ResultEvaluation::GoverningAgainstVector(Exact({2}), BoundedVector()),
                                       CheckAbsence{CheckReason::NoSection, {}})
                .State,
            CheckState::NotChecked);

  // A zero capacity has no finite ratio; it must govern and fail, not be skipped as NaN.
  struct Case {
    const char* name;
    double capacity;
  };
  for (const Case& c : {Case{"zero", 0.0}, Case{"negative", -4.0},
                        Case{"not finite", std::numeric_limits<double>::quiet_NaN()}}) {
    SCOPED_TRACE(c.name);
    const BoundedVector capacities = Exact({10, c.capacity, 10});
    const GoverningValue g = ResultEvaluation::GoverningAgainstVector(Exact({5, 0, 9}), capacities);
    EXPECT_EQ(g.Sample, 1);
    EXPECT_EQ(ResultEvaluation::StatusOf(g, none).State, CheckState::Fails);
  }
  EXPECT_THROW((void)ResultEvaluation::GoverningAgainstVector(Exact({1, 2}), Exact({3})), std::out_of_range);
}

struct FlexureFixture : ::testing::Test {
  AnalysisSeries largest;
  AnalysisSeries smallest;
  CheckRunResults runs;

  void SetUp() override {
    for (AnalysisSeries* s : {&largest, &smallest}) {
      s->Polynomial0 = Exact({1, 1, 1});
      s->Polynomial1Positive = Exact({0, 0, 0});
      s->Polynomial1Negative = Exact({0, -2, 0});
      s->Polynomial4 = Exact({0, 0.01, 0});
    }
    largest.Polynomial2 = Exact({0, 4, 0});
    smallest.Polynomial2 = Exact({0, -9, -1});
    engine::records::FlexureOutcome flexure;
    flexure.PositionStrengths = Exact({10, 10, 20});
    flexure.PositionSegments = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{0, 0, 1});
    auto first = std::make_shared<engine::records::FlexureResult>();
    auto second = std::make_shared<engine::records::FlexureResult>();
    flexure.SegmentResults = std::make_shared<std::vector<std::shared_ptr<const engine::records::FlexureResult>>>(
        std::vector<std::shared_ptr<const engine::records::FlexureResult>>{first, second});
    runs.Flexure = flexure;
  }
  ResultSets Sets() const { return {&largest, &largest, &smallest}; }
};

TEST_F(FlexureFixture, FlexureKeepsTheLargerRatioOfBothMomentSigns) {
  // +4 against 10 gives 0.4; -9 against 10 gives 0.9: the smallest moments govern.
  const auto e = ResultEvaluation::Evaluate(Sets(), AllSelected(), runs);
  ASSERT_TRUE(e.Flexure.Value.has_value());
  EXPECT_EQ(e.Flexure.Value->Sample, 1);
  EXPECT_DOUBLE_EQ(e.Flexure.Value->Demand.Value(), 9);
  EXPECT_DOUBLE_EQ(e.Flexure.Value->Ratio->Value(), 0.9);
  EXPECT_EQ(e.Flexure.Value->SegmentCase, (*runs.Flexure->SegmentResults)[0]);
  EXPECT_EQ(e.Flexure.Status.State, CheckState::Passes);
}

TEST_F(FlexureFixture, AbsentRunsAreNotCheckedWithTheirReason) {
  runs.Flexure.reset();
  runs.FlexureAbsence = CheckAbsence{CheckReason::MissingSectionData, "Cw"};
  runs.ShearAbsence = CheckAbsence{CheckReason::NoSection, {}};
  const auto e = ResultEvaluation::Evaluate(Sets(), AllSelected(), runs);
  EXPECT_EQ(e.Flexure.Status.State, CheckState::NotChecked);
  EXPECT_EQ(e.Flexure.Status.Absence->Reason, CheckReason::MissingSectionData);
  EXPECT_EQ(e.Flexure.Status.Absence->Detail, "Cw");
  EXPECT_FALSE(e.Flexure.Value->SegmentCase);
  EXPECT_EQ(e.Shear.Status.Absence->Reason, CheckReason::NoSection);
  // No deflection divisor: the deflection is not required (never passed).
  EXPECT_EQ(e.Deflection.Status.State, CheckState::NotRequired);
  EXPECT_EQ(e.Deflection.Status.Absence->Reason, CheckReason::NoLimitSet);
}

TEST_F(FlexureFixture, AxialChecksFollowTheSelection) {
  engine::records::TensionOutcome tension;
  tension.DesignStrength = 4.0;
  runs.Tension = tension;
  runs.CompressionAbsence = CheckAbsence{CheckReason::NoEffectiveLengthFactor, {}};
  CheckSelection selection = AllSelected();
  const auto e = ResultEvaluation::Evaluate(Sets(), selection, runs);
  EXPECT_DOUBLE_EQ(e.Tension.Value->Ratio->Value(), 0.5);
  EXPECT_EQ(e.Tension.Status.State, CheckState::Passes);
  EXPECT_EQ(e.Compression.Status.State, CheckState::NotChecked);
  EXPECT_EQ(e.Compression.Status.Absence->Reason, CheckReason::NoEffectiveLengthFactor);

  selection.Flags[CheckSelection::kAxial] = false;
  const auto cleared = ResultEvaluation::Evaluate(Sets(), selection, runs);
  for (const auto* entry : {&cleared.Tension, &cleared.Compression}) {
    EXPECT_FALSE(entry->Value.has_value());
    EXPECT_EQ(entry->Status.State, CheckState::NotRequired);
    EXPECT_EQ(entry->Status.Absence->Reason, CheckReason::NotSelected);
  }
}

// A value the calculation could not keep finite is neither a pass nor a failure: a NaN shear
// sample that a search would pass over (it is never the largest), an infinite deflection and a
// capacity that is not a number each leave their entry not checked, with that reason and no value.
TEST_F(FlexureFixture, EntriesWithAValueThatIsNotFiniteAreNeitherPassedNorFailed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (AnalysisSeries* s : {&largest, &smallest}) {
    s->Polynomial0 = Exact({1, 1, nan});
    s->Polynomial4 = Exact({0, inf, 0});
  }
  runs.Flexure->PositionStrengths = Exact({10, nan, 20});
  engine::records::ShearOutcome shear;
  shear.DesignStrength = BoundedDouble::Exact(100);
  runs.Shear = shear;
  runs.DeflectionLimits = Exact({1, 1, 1});
  const auto e = ResultEvaluation::Evaluate(Sets(), AllSelected(), runs);
  for (const auto* entry : {&e.Shear.Status, &e.Deflection.Status, &e.Flexure.Status}) {
    EXPECT_EQ(entry->State, CheckState::NotChecked);
    ASSERT_TRUE(entry->Absence);
    EXPECT_EQ(entry->Absence->Reason, CheckReason::NoFiniteValue);
  }
  EXPECT_FALSE(e.Shear.Value);
  EXPECT_FALSE(e.Flexure.Value);
  // An entry whose values are all finite keeps its own status (tension has no run here).
  EXPECT_EQ(e.Tension.Status.State, CheckState::NotChecked);
  ASSERT_TRUE(e.Tension.Status.Absence);
  EXPECT_EQ(e.Tension.Status.Absence->Reason, CheckReason::NoRuleForSection);
}

TEST(SummaryTest, SignedPartsMeetCrossedLimitsAndSecondFallsBackToFirst) {
  AnalysisSeries largest;
  AnalysisSeries smallest;
  largest.ScaledPolynomial2B = Exact({3, 8});
  smallest.ScaledPolynomial2B = Exact({-6, 1});
  largest.ScaledPolynomial0 = Exact({1, -2});
  CheckRunResults runs;
  runs.FirstLimits = engine::checks::SegmentLimits{{}, Exact({10, 10})};
  runs.SecondLimits = engine::checks::SegmentLimits{{}, BoundedVector()};
  const auto s = ResultEvaluation::Summarise({&largest, &largest, &smallest}, runs);
  // The second limits hold no per-sample vector: both parts meet the first limits.
  EXPECT_DOUBLE_EQ(s.SecondPositive.Value->Ratio->Value(), 0.8);
  EXPECT_EQ(s.SecondPositive.Value->Sample, 1);
  EXPECT_DOUBLE_EQ(s.SecondNegative.Value->Ratio->Value(), 0.6);
  EXPECT_EQ(s.SecondNegative.Value->Sample, 0);
  EXPECT_EQ(s.ThirdPositive.Status.State, CheckState::NotRequired);
  // No third limits: the first series is not required.
  EXPECT_DOUBLE_EQ(s.First.Value->Demand.Value(), 2);
  EXPECT_EQ(s.First.Status.State, CheckState::NotRequired);
  EXPECT_EQ(s.First.Status.Absence->Reason, CheckReason::NoLimitSet);
}

// From the section to the evaluated entry: a singly symmetric I-shape (F4), a single angle and a
// lipped Z have no flexure rule here, so their flexure entry is NotChecked (NoRuleForSection),
// never a pass; the lipped Z has no shear and no compression rule either. Tension is checked for
// all three. Every demand is far below every capacity, so a pass would hide the missing check.
// The sections are the W18X50 row relabelled; the angle's own shear and compression need its leg
// thickness, which that row lacks, so only its flexure and tension entries are looked at.
TEST(EvaluationOfSectionsWithoutARule, FlexureIsNotCheckedAndTensionStillIs) {
  using engine::records::SectionProperties;
  using engine::records::SectionSymmetry;
  enum class ShearAndCompression { Pass, NotLookedAt, NoRule };
  struct Case {
    const char* name;
    std::string kind;
    SectionSymmetry symmetry;
    ShearAndCompression others;
  };
  const Case cases[] = {
      {"F4 I-shape", "IBeam", SectionSymmetry::Single, ShearAndCompression::Pass},
      {"single angle", "Angle", SectionSymmetry::None, ShearAndCompression::NotLookedAt},
      {"lipped Z", "LippedZ", SectionSymmetry::None, ShearAndCompression::NoRule},
  };
  const std::vector<engine::records::BoundedSegment> segments{
      {BoundedDouble::FromDouble(0), BoundedDouble::FromDouble(3), BoundedDouble::FromDouble(3), true}};
  const std::vector<std::int32_t> sampleSegments{0, 0, 0};
  AnalysisSeries own;
  own.Positions = Exact({0, 1.5, 3});
  own.Polynomial0 = Exact({1e3, 0, -1e3});
  own.Polynomial1Positive = Exact({1e3, 1e3, 1e3});
  own.Polynomial1Negative = Exact({-1e3, -1e3, -1e3});
  own.Polynomial2 = Exact({0, 1e3, 0});
  own.Polynomial4 = Exact({0, -1e-4, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionProperties section = strengthtests::W18x50Si();
    section.ShapeKind = c.kind;
    section.Symmetry = c.symmetry;
    engine::records::MemberModel model;
    engine::records::DesignParameters parameters;
    parameters.SegmentRatio = numeric::Decimal(360);
    const auto design = engine::checks::DesignChecks::Run(
        engine::checks::DesignCodeKey::StrengthDesign, std::make_shared<const SectionProperties>(section), parameters,
        segments, own.Polynomial2, own.Polynomial2);
    engine::checks::CheckRunInputs in;
    in.Checks = &design.Checks;
    in.Segments = segments;
    in.Model = &model;
    in.Parameters = &parameters;
    in.LargestMoments = own.Polynomial2;
    in.SmallestMoments = own.Polynomial2;
    in.SampleSegments = sampleSegments;
    in.DesignCode = engine::checks::DesignCodeKey::StrengthDesign;
    in.Length = 3;
    const CheckRunResults runs = engine::checks::CheckRunners::Run(in);
    const auto e = ResultEvaluation::Evaluate(ResultSets::Single(own), AllSelected(), runs);

    EXPECT_EQ(e.Flexure.Status.State, CheckState::NotChecked);
    ASSERT_TRUE(e.Flexure.Status.Absence);
    EXPECT_EQ(e.Flexure.Status.Absence->Reason, CheckReason::NoRuleForSection);
    EXPECT_EQ(e.Tension.Status.State, CheckState::Passes);
    EXPECT_EQ(e.Deflection.Status.State, CheckState::Passes);
    if (c.others == ShearAndCompression::NotLookedAt) continue;
    for (const auto* entry : {&e.Shear, &e.Compression}) {
      if (c.others == ShearAndCompression::Pass) {
        EXPECT_EQ(entry->Status.State, CheckState::Passes);
      } else {
        EXPECT_EQ(entry->Status.State, CheckState::NotChecked);
        ASSERT_TRUE(entry->Status.Absence);
        EXPECT_EQ(entry->Status.Absence->Reason, CheckReason::NoRuleForSection);
      }
    }
  }
}

}  // namespace
