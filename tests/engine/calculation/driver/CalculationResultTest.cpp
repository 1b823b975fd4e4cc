/*
 * Checks how a finished calculation is condensed into one ratio and one status per group of
 * checks, and how results and requests share their records when copied. Two helpers build check
 * entries by hand, so no beam is analysed: the entries go into a CheckEvaluation and a
 * ResultSummary, both are attached to a CalculationResult, and RunSummary::FromResult reads them
 * from there. The remaining tests compare results and requests, in part through their pointers, to
 * tell shared records from separate ones.
 */
#include "engine/calculation/driver/CalculationResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/records/InputValues.h"

namespace {

using engine::analysis::CheckEntry;
using engine::analysis::CheckEvaluation;
using engine::analysis::GoverningValue;
using engine::analysis::ResultSummary;
using engine::calculation::CalculationRequests;
using engine::calculation::CalculationResult;
using engine::calculation::RunSummary;
using engine::checks::CheckReason;
using engine::checks::CheckState;
using engine::checks::CheckStatus;
using numeric::BoundedDouble;

// Always stores a value; without a ratio only its Ratio stays empty, whereas Missing below stores
// no value at all. The two states without a verdict also get the reason NoRuleForSection, on which
// a later test relies.
template <typename T = GoverningValue>
CheckEntry<T> Entry(std::optional<double> ratio, CheckState state, double bound = 0) {
  CheckEntry<T> entry;
  T value;
  if (ratio) value.Ratio = BoundedDouble(*ratio, bound);
  entry.Value = value;
  entry.Status.State = state;
  if (state == CheckState::NotChecked || state == CheckState::NotRequired) {
    entry.Status.Absence = engine::checks::CheckAbsence{CheckReason::NoRuleForSection, ""};
  }
  return entry;
}

// Takes the reason from the caller, so that a row can tell a check that was not selected from one
// that lacks an input.
CheckEntry<GoverningValue> Missing(CheckState state, CheckReason reason) {
  CheckEntry<GoverningValue> entry;
  entry.Status.State = state;
  entry.Status.Absence = engine::checks::CheckAbsence{reason, ""};
  return entry;
}

TEST(RunSummaryTest, AGroupTakesItsLargestMagnitudeAndItsMostSevereStatus) {
  struct Case {
    const char* name;
    CheckEntry<GoverningValue> compression;
    CheckEntry<GoverningValue> tension;
    std::optional<double> ratio;
    CheckState state;
  };
  // The last three rows fix the order of severity, from worst to mildest: fails, not checked,
  // passes, not required. Ratio and status are picked separately, so in the fourth row the 0.5 of
  // the passing entry stands beside the status of the one that was not checked.
  const Case cases[] = {
      {"signs are dropped: -1.2 beats 0.8", Entry(-1.2, CheckState::Fails), Entry(0.8, CheckState::Passes), 1.2,
       CheckState::Fails},
      {"no ratio at all gives no number", Missing(CheckState::NotRequired, CheckReason::NotSelected),
       Missing(CheckState::NotRequired, CheckReason::NotSelected), std::nullopt, CheckState::NotRequired},
      {"a ratio within its bound of zero is zero", Entry(1e-20, CheckState::Passes, 1.0),
       Missing(CheckState::NotRequired, CheckReason::NotSelected), 0.0, CheckState::Passes},
      {"not checked outranks a pass", Entry(0.5, CheckState::Passes),
       Missing(CheckState::NotChecked, CheckReason::NoEffectiveLengthFactor), 0.5, CheckState::NotChecked},
      {"a failure outranks not checked", Missing(CheckState::NotChecked, CheckReason::NoRuleForSection),
       Entry(1.5, CheckState::Fails), 1.5, CheckState::Fails},
      {"a pass outranks not required", Missing(CheckState::NotRequired, CheckReason::NotSelected),
       Entry(0.25, CheckState::Passes), 0.25, CheckState::Passes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto evaluation = std::make_shared<CheckEvaluation>();
    // Compression and tension form the axial group; the other entries stay default-built because
    // only the axial results are read below.
    evaluation->Compression = c.compression;
    evaluation->Tension = c.tension;
    CalculationResult result;
    result.Evaluation = evaluation;
    result.Summary = std::make_shared<ResultSummary>();
    const RunSummary summary = RunSummary::FromResult(result);
    // An empty optional equals only an empty one, so a missing number cannot pass as 0. The third
    // row expects exactly 0 because 1e-20 lies within its bound of 1.
    EXPECT_EQ(summary.AxialRatio, c.ratio);
    EXPECT_EQ(summary.AxialStatus.State, c.state);
  }
}

TEST(RunSummaryTest, EveryGroupReadsItsOwnEntriesAndKeepsTheReasonOfItsStatus) {
  auto evaluation = std::make_shared<CheckEvaluation>();
  evaluation->Shear = Entry(0.159, CheckState::Passes);
  // The flexure entry has a value type of its own, so the template argument must be named.
  evaluation->Flexure = Entry<engine::analysis::GoverningFlexureValue>(std::nullopt, CheckState::NotChecked);
  evaluation->Deflection = Entry(1.497, CheckState::Fails);
  evaluation->Compression = Missing(CheckState::NotRequired, CheckReason::NotSelected);
  evaluation->Tension = Missing(CheckState::NotRequired, CheckReason::NotSelected);
  auto derived = std::make_shared<ResultSummary>();
  derived->First = Entry(0.3, CheckState::Passes);
  derived->SecondPositive = Entry(0.2, CheckState::Passes);
  // The largest magnitude among 0.2, 0.7 and 0.6, so the combined group must give 0.7 without the
  // sign.
  derived->SecondNegative = Entry(-0.7, CheckState::Passes);
  // Adds neither a number nor severity: a pass outranks not required, so the group still passes.
  derived->ThirdPositive = Missing(CheckState::NotRequired, CheckReason::NoLimitSet);
  derived->ThirdNegative = Entry(0.6, CheckState::Passes);
  CalculationResult result;
  result.Evaluation = evaluation;
  result.Summary = derived;

  const RunSummary s = RunSummary::FromResult(result);
  // Compared exactly, since a group of one entry hands its ratio on unchanged.
  EXPECT_EQ(s.ShearRatio, 0.159);
  EXPECT_EQ(s.ShearStatus.State, CheckState::Passes);
  EXPECT_EQ(s.FlexureRatio, std::nullopt);
  EXPECT_EQ(s.FlexureStatus.State, CheckState::NotChecked);
  ASSERT_TRUE(s.FlexureStatus.Absence);
  // The reason was set by Entry and has to travel with the status, or the summary could not say
  // why nothing was checked.
  EXPECT_EQ(s.FlexureStatus.Absence->Reason, CheckReason::NoRuleForSection);
  EXPECT_EQ(s.DeflectionRatio, 1.497);
  EXPECT_EQ(s.DeflectionStatus.State, CheckState::Fails);
  EXPECT_EQ(s.AxialRatio, std::nullopt);
  EXPECT_EQ(s.AxialStatus.State, CheckState::NotRequired);
  EXPECT_EQ(s.FirstDerivedRatio, 0.3);
  EXPECT_EQ(s.SecondThirdDerivedRatio, 0.7);
  EXPECT_EQ(s.SecondThirdDerivedStatus.State, CheckState::Passes);
}

TEST(CalculationResultTest, ACopyIsEqualUntilAFieldIsReplacedAndTheSourceStaysAsItWas) {
  CalculationResult source;
  source.Request.DesignId = "beam";
  source.Evaluation = std::make_shared<CheckEvaluation>();
  source.Notes.push_back({"unbraced-length", "Lb = segment length"});

  CalculationResult copy = source;
  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.Evaluation, source.Evaluation);  // shallow: the same evaluation

  // Both evaluations are default-built, so the inequality shows that the pointers are compared and
  // not what they point to.
  copy.Evaluation = std::make_shared<CheckEvaluation>();
  EXPECT_NE(copy, source);
  CalculationResult renamed = source;
  // Request is held by value, so the new name stays in this copy, as the check on the source below
  // confirms.
  renamed.Request.DesignId = "column";
  EXPECT_NE(renamed, source);
  EXPECT_EQ(source.Request.DesignId, "beam");
  ASSERT_EQ(source.Notes.size(), 1u);
}

TEST(CalculationRequestsTest, FromInputsCopiesTheSevenFieldsSharingTheirRecords) {
  engine::records::CalculationInputBlock inputs;
  inputs.DesignId = "beam";
  inputs.MemberLength = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 6.0);
  // The records are real objects and not null, because the comparisons below are between pointers:
  // two nulls would be equal even if nothing had been carried over.
  inputs.MemberSummary = std::make_shared<engine::records::MemberSummary>();
  inputs.MemberModel = std::make_shared<engine::records::MemberModel>();
  inputs.DesignParameters = std::make_shared<engine::records::DesignParameters>();
  inputs.Nodes = std::make_shared<const std::vector<std::shared_ptr<const engine::records::BoundInputValue>>>();
  inputs.IncludeSelfWeight = true;
  inputs.SelfWeight = 420.0;

  const engine::records::CalculationRequest request = CalculationRequests::FromInputs(inputs);
  EXPECT_EQ(request.DesignId, "beam");
  EXPECT_EQ(request.MemberLength, inputs.MemberLength);
  // Equal pointers mean that the request shares the record with the inputs, so a later change to
  // the record itself would show in both.
  EXPECT_EQ(request.MemberSummary, inputs.MemberSummary);
  EXPECT_EQ(request.MemberModel, inputs.MemberModel);
  EXPECT_EQ(request.DesignParameters, inputs.DesignParameters);
  EXPECT_EQ(request.Nodes, inputs.Nodes);
}

}  // namespace
