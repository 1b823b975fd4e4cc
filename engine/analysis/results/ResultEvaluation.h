// The governing entry of every check of a calculation: the sample where demand over capacity is
// largest (or, without a capacity, the largest demand), with its status. An entry that was not
// made carries NotChecked or NotRequired with the reason, so a missing check never reads as a
// pass.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/checks/runners/CheckStatus.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {
struct AnalysisSeries;
struct FlexureOutcome;
struct FlexureResult;
}  // namespace engine::records

namespace engine::checks {
struct CheckRunResults;
struct CombinationEnvelopeSets;
}  // namespace engine::checks

namespace engine::analysis {

struct CheckSelection;

struct GoverningValue {
  numeric::BoundedDouble Demand;                 // |x| of the governing sample, with its bound
  std::optional<numeric::BoundedDouble> Capacity;  // the capacity that applied there
  std::optional<numeric::BoundedDouble> Ratio;     // |x / capacity|; absent without a capacity
  std::optional<std::int32_t> Sample;            // the governing sample; absent for no samples
};

struct GoverningFlexureValue : GoverningValue {
  // The flexure result of the segment that holds the governing sample (its governing limit
  // state names the rule for display); null without a flexure run.
  std::shared_ptr<const records::FlexureResult> SegmentCase;
};

template <typename T>
struct CheckEntry {
  std::optional<T> Value;  // absent when the entry was not made
  checks::CheckStatus Status;
};

struct CheckEvaluation {
  CheckEntry<GoverningValue> Deflection;
  CheckEntry<GoverningFlexureValue> Flexure;
  CheckEntry<GoverningValue> Shear;
  CheckEntry<GoverningValue> Tension;
  CheckEntry<GoverningValue> Compression;
};

struct ResultSummary {
  CheckEntry<GoverningValue> SecondPositive;
  CheckEntry<GoverningValue> SecondNegative;
  CheckEntry<GoverningValue> ThirdPositive;
  CheckEntry<GoverningValue> ThirdNegative;
  CheckEntry<GoverningValue> First;
};

// The result sets the checks read: the signed extremes for magnitudes, the largest and the
// smallest values for the two moment signs and the signed parts of the derived series. Without
// combinations all three are the case's own set.
struct ResultSets {
  const records::AnalysisSeries* Extremes = nullptr;
  const records::AnalysisSeries* Maximum = nullptr;
  const records::AnalysisSeries* Minimum = nullptr;

  [[nodiscard]] static ResultSets Single(const records::AnalysisSeries& own);
  [[nodiscard]] static ResultSets From(const checks::CombinationEnvelopeSets& sets);
};

class ResultEvaluation {
 public:
  // |x / c| with a bound that covers the spread of c within its own bound.
  [[nodiscard]] static numeric::BoundedDouble Ratio(numeric::BoundedDouble demand, numeric::BoundedDouble capacity);

  // One capacity per sample (null: none). A capacity vector shorter than the demand is
  // std::out_of_range. A capacity that is not above zero or not finite governs with an infinite
  // ratio (it fails: there is no capacity).
  [[nodiscard]] static GoverningValue GoverningAgainstVector(const numeric::BoundedVector& demand,
                                                             const numeric::BoundedVector& capacities);
  [[nodiscard]] static GoverningValue GoverningAgainstValue(const numeric::BoundedVector& demand,
                                                            std::optional<numeric::BoundedDouble> capacity);
  // The capacity of each sample from the run's per-sample strengths, and the result of the
  // sample's segment. A run without per-sample strengths is a services::NullReferenceError; a
  // segment index outside the results is std::out_of_range.
  [[nodiscard]] static GoverningFlexureValue GoverningFlexure(const numeric::BoundedVector& demand,
                                                              const records::FlexureOutcome* flexure);

  // The status of a made entry: Fails without a usable capacity or above 1, Passes at or below
  // 1; without any capacity NotRequired when `absence` is NoLimitSet, else NotChecked with it.
  [[nodiscard]] static checks::CheckStatus StatusOf(const GoverningValue& value, const checks::CheckAbsence& absence);

  // Deflection, flexure (over the largest and the smallest moments, the larger ratio kept),
  // shear, tension and compression. All three result sets must be given.
  [[nodiscard]] static CheckEvaluation Evaluate(const ResultSets& sets, const CheckSelection& selection,
                                                const checks::CheckRunResults& runs);
  // The derived series split by sign against the member limits: positive parts from the
  // largest values, negative parts from the smallest.
  [[nodiscard]] static ResultSummary Summarise(const ResultSets& sets, const checks::CheckRunResults& runs);
};

}  // namespace engine::analysis
