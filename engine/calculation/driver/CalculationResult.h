// The values that carry one calculation out of the engine: the result record with everything the
// screens, reports and checks of a member design show, the outcome of a calculation entry (the
// result with the check selection it was evaluated under), the outcome of a frame member's
// calculation, and the run summary of governing ratios and statuses per group of checks.
//
// A result is complete when the calculation returns it and is never changed: a changed result is
// a copy with a field replaced. The copy is shallow (set-ups, series and lists are shared), and
// two results compare field by field, the shared parts by identity.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/analysis/results/CheckSelection.h"
#include "engine/calculation/driver/CalculationNotes.h"
#include "engine/checks/runners/CheckStatus.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/FrameElement.h"
#include "numeric/DoubleVector.h"

namespace engine::analysis {
struct CheckEvaluation;
struct ResultSummary;
}  // namespace engine::analysis
namespace engine::checks {
struct CheckRunResults;
struct CombinationEnvelopeSets;
struct DeflectionSummary;
struct DesignCheckSet;
}  // namespace engine::checks
namespace engine::project {
struct FrameSolutionSet;
}

namespace engine::calculation {

struct MemberResolution;
struct SectionDiagramValues;

// One load combination of the case with the analysis of its loads.
struct CombinationSetup {
  codes::LoadCombination Combination;
  std::shared_ptr<const records::AnalysisSetup> Setup;

  friend bool operator==(const CombinationSetup&, const CombinationSetup&) = default;
};

// The deflected shape as drawn: X from 0 to 1 along the member, Y scaled so that the largest
// magnitude is the drawing height with its sign reversed.
struct DeflectedShapeCurve {
  numeric::DoubleVector X;
  numeric::DoubleVector Y;

  friend bool operator==(const DeflectedShapeCurve&, const DeflectedShapeCurve&) = default;
};

struct CalculationResult {
  // The request the calculation ran on (a copy).
  records::CalculationRequest Request;
  // The loads of the inputs, carried unread.
  records::ItemSet<records::InputValue>::Contents PointLoads;
  records::ItemSet<records::RangeInputValue>::Contents DistributedLoads;
  std::shared_ptr<const MemberResolution> Resolution;
  // The factor sets and set-ups of the member's checks, with the section properties used.
  std::shared_ptr<const checks::DesignCheckSet> Checks;
  // The analysis of the case's own (unfactored) loads.
  std::shared_ptr<const records::AnalysisSetup> Setup;
  // The series the checks ran on: the signed extremes over all combinations when the case has
  // combinations, else the own set-up's series (the same vectors).
  records::AnalysisSeries Vectors;
  // One per combination of the case, in the case's order; an empty list without combinations.
  std::shared_ptr<const std::vector<CombinationSetup>> Combinations;
  std::shared_ptr<const checks::CheckRunResults> CheckResults;
  std::shared_ptr<const analysis::CheckEvaluation> Evaluation;
  // Both absent unless deflection is selected.
  std::shared_ptr<const DeflectedShapeCurve> DeflectedShape;
  // Absent when the section has no profile.
  std::shared_ptr<const SectionDiagramValues> SectionValues;
  // The reactions of the case's frame solution at the member's supports; absent when the case
  // has no node results.
  std::shared_ptr<const records::AnalysisSetup::NodeReactionList> ForceValues;
  std::shared_ptr<const analysis::ResultSummary> Summary;
  std::shared_ptr<const checks::DeflectionSummary> DeflectionSummary;
  // The largest and smallest values over the combinations and the combination that gave every
  // sample (indices into Combinations); absent without combinations.
  std::shared_ptr<const checks::CombinationEnvelopeSets> Extremes;
  // What the calculation assumed or left out, in the order found.
  std::vector<CalculationNote> Notes;

  friend bool operator==(const CalculationResult&, const CalculationResult&) = default;
};

// A calculation entry's outcome: the result and the check selection it was evaluated under.
struct CalculationOutcome {
  CalculationResult Result;
  analysis::CheckSelection Flags;
};

// The outcome of one member of a solved frame: its result, its selection, the inputs collected
// with the member's length and inclination in the frame, the frame's solution, and the member's
// element and its index in the frame model.
struct CaseOutcome {
  CalculationResult Result;
  analysis::CheckSelection Flags;
  records::CalculationInputBlock Inputs;
  std::shared_ptr<const project::FrameSolutionSet> Solution;
  std::int32_t ElementIndex = 0;
  records::FrameElement Element;
};

// The governing ratio of every group of checks with the group's status: axial (compression and
// tension), shear, flexure, deflection, the first derived series, and the second and third
// derived series (both signs). A ratio is the largest magnitude of the group's ratios, absent when
// none is present. A status is the most severe of the group's: Fails, then NotChecked, then
// Passes, then NotRequired (a group that is partly not checked never reads as a pass).
struct RunSummary {
  std::optional<double> AxialRatio;
  std::optional<double> ShearRatio;
  std::optional<double> FlexureRatio;
  std::optional<double> DeflectionRatio;
  std::optional<double> FirstDerivedRatio;
  std::optional<double> SecondThirdDerivedRatio;

  checks::CheckStatus AxialStatus;
  checks::CheckStatus ShearStatus;
  checks::CheckStatus FlexureStatus;
  checks::CheckStatus DeflectionStatus;
  checks::CheckStatus FirstDerivedStatus;
  checks::CheckStatus SecondThirdDerivedStatus;

  // From the result's evaluation and summary. A ratio enters snapped to zero within its bound.
  [[nodiscard]] static RunSummary FromResult(const CalculationResult& result);
};

struct CalculationRequests {
  // The seven fields of the request copied out of the inputs.
  [[nodiscard]] static records::CalculationRequest FromInputs(const records::CalculationInputBlock& inputs);
};

}  // namespace engine::calculation
