/*
 * Reduces a finished calculation result to one ratio and one status per group of checks, and
 * copies a request out of collected inputs. FromResult hands the entries of each group to Reduce,
 * which scans them once for the largest ratio magnitude and the most severe status. The two are
 * found independently, so a group's ratio and its status may come from different entries. The
 * result is only read, and no check is run again.
 */
#include "engine/calculation/driver/CalculationResult.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/analysis/results/ResultEvaluation.h"

namespace engine::calculation {

namespace {

using analysis::CheckEntry;
using analysis::GoverningValue;
using checks::CheckState;
using checks::CheckStatus;

// Higher is more severe: a group reads as its most severe entry.
int Severity(CheckState state) {
  switch (state) {
    case CheckState::Fails:
      return 3;
    case CheckState::NotChecked:
      return 2;
    case CheckState::Passes:
      return 1;
    case CheckState::NotRequired:
      return 0;
  }
  // A state outside the four cases ranks with NotChecked, so it outweighs a pass.
  return 2;
}

struct Group {
  std::optional<double> Ratio;
  CheckStatus Status;
};

// Works for both entry types because it reads only Value->Ratio and Status.
template <typename Entry>
Group Reduce(std::initializer_list<const Entry*> entries) {
  Group group;
  bool first = true;
  for (const Entry* entry : entries) {
    if (entry->Value && entry->Value->Ratio) {
      // The sign is dropped before comparing: ratios of 0.4 and -0.9 give 0.9.
      const double magnitude = std::fabs(entry->Value->Ratio->Snapped());
      group.Ratio = group.Ratio ? std::max(*group.Ratio, magnitude) : magnitude;
    }
    // Of equally severe entries the first keeps its reason.
    if (first || Severity(entry->Status.State) > Severity(group.Status.State)) {
      // The first entry replaces the default status whatever its severity. Without that flag an
      // entry of NotRequired, which ranks 0, could never take over.
      group.Status = entry->Status;
      first = false;
    }
  }
  return group;
}

}  // namespace

// When the evaluation or the summary is absent, its groups keep absent ratios and default
// statuses.
RunSummary RunSummary::FromResult(const CalculationResult& result) {
  RunSummary summary;
  if (result.Evaluation) {
    const analysis::CheckEvaluation& e = *result.Evaluation;
    const Group axial = Reduce<CheckEntry<GoverningValue>>({&e.Compression, &e.Tension});
    summary.AxialRatio = axial.Ratio;
    summary.AxialStatus = axial.Status;
    const Group shear = Reduce<CheckEntry<GoverningValue>>({&e.Shear});
    summary.ShearRatio = shear.Ratio;
    summary.ShearStatus = shear.Status;
    const Group flexure = Reduce<CheckEntry<analysis::GoverningFlexureValue>>({&e.Flexure});
    summary.FlexureRatio = flexure.Ratio;
    summary.FlexureStatus = flexure.Status;
    const Group deflection = Reduce<CheckEntry<GoverningValue>>({&e.Deflection});
    summary.DeflectionRatio = deflection.Ratio;
    summary.DeflectionStatus = deflection.Status;
  }
  if (result.Summary) {
    const analysis::ResultSummary& s = *result.Summary;
    const Group first = Reduce<CheckEntry<GoverningValue>>({&s.First});
    summary.FirstDerivedRatio = first.Ratio;
    summary.FirstDerivedStatus = first.Status;
    const Group second = Reduce<CheckEntry<GoverningValue>>(
        {&s.SecondPositive, &s.SecondNegative, &s.ThirdPositive, &s.ThirdNegative});
    summary.SecondThirdDerivedRatio = second.Ratio;
    summary.SecondThirdDerivedStatus = second.Status;
  }
  return summary;
}

records::CalculationRequest CalculationRequests::FromInputs(const records::CalculationInputBlock& inputs) {
  return records::CalculationRequest{.DesignId = inputs.DesignId,
                                     .MemberLength = inputs.MemberLength,
                                     .Inclination = inputs.Inclination,
                                     .MemberSummary = inputs.MemberSummary,
                                     .MemberModel = inputs.MemberModel,
                                     .DesignParameters = inputs.DesignParameters,
                                     .Nodes = inputs.Nodes};
}

}  // namespace engine::calculation
