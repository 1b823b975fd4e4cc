#include "engine/analysis/results/ResultEvaluation.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/analysis/member/AnalysisResults.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CheckResults.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

using checks::CheckAbsence;
using checks::CheckReason;
using checks::CheckState;
using checks::CheckStatus;
using numeric::BoundedDouble;
using numeric::BoundedVector;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

BoundedDouble Magnitude(BoundedDouble x) { return BoundedDouble::Abs(x); }

bool UsableCapacity(BoundedDouble c) { return std::isfinite(c.Value()) && c.Snapped() > 0; }

// The walk shared by the three searches: capacityAt(i) gives the capacity of sample i (or
// none), taken(i) is told of every sample that becomes the governing one.
template <typename CapacityAt, typename Taken>
GoverningValue Search(const BoundedVector& demand, CapacityAt capacityAt, Taken taken) {
  GoverningValue best;
  double bestMeasure = 0;
  const std::int32_t n = demand.Count();
  for (std::int32_t i = 0; i < n; ++i) {
    const BoundedDouble x = demand[i];
    const std::optional<BoundedDouble> capacity = capacityAt(i);
    std::optional<BoundedDouble> ratio;
    double measure = 0;
    if (capacity) {
      if (UsableCapacity(*capacity)) {
        ratio = ResultEvaluation::Ratio(x, *capacity);
        measure = ratio->Snapped();
      } else {
        // No capacity to speak of: the sample fails, whatever its demand.
        ratio = BoundedDouble::Exact(kInfinity);
        measure = kInfinity;
      }
    } else {
      measure = Magnitude(x).Snapped();
    }
    if (best.Sample && !(measure > bestMeasure)) continue;
    best.Demand = Magnitude(x);
    best.Capacity = capacity;
    best.Ratio = ratio;
    best.Sample = i;
    bestMeasure = measure;
    taken(i);
  }
  return best;
}

CheckStatus NotChecked(CheckAbsence absence) { return {CheckState::NotChecked, std::move(absence)}; }

CheckStatus NotRequired(CheckReason reason, std::string detail = {}) {
  return {CheckState::NotRequired, CheckAbsence{reason, std::move(detail)}};
}

CheckAbsence RunAbsence(const std::optional<CheckAbsence>& recorded) {
  // A run without a recorded reason has no rule that applies to the section.
  return recorded.value_or(CheckAbsence{CheckReason::NoRuleForSection, {}});
}

// The entry of one check: not selected, no demand series, or made with its status.
template <typename T, typename Make>
CheckEntry<T> Entry(bool selected, const BoundedVector& demand, const CheckAbsence& noCapacity, Make make) {
  CheckEntry<T> entry;
  if (!selected) {
    entry.Status = NotRequired(CheckReason::NotSelected);
  } else if (demand.IsAbsent()) {
    entry.Status = NotRequired(CheckReason::NotSelected, "no demand series");
  } else {
    entry.Value = make();
    entry.Status = ResultEvaluation::StatusOf(*entry.Value, noCapacity);
  }
  return entry;
}

CheckEntry<GoverningValue> LimitEntry(const BoundedVector& demand, const BoundedVector* limits) {
  const BoundedVector none;
  return Entry<GoverningValue>(true, demand, CheckAbsence{CheckReason::NoLimitSet, {}}, [&] {
    return ResultEvaluation::GoverningAgainstVector(demand, limits == nullptr ? none : *limits);
  });
}

const BoundedVector* PerSample(const std::optional<checks::SegmentLimits>& limits) {
  if (!limits || limits->PerSample.IsAbsent()) return nullptr;
  return &limits->PerSample;
}

}  // namespace

ResultSets ResultSets::Single(const records::AnalysisSeries& own) { return {&own, &own, &own}; }

ResultSets ResultSets::From(const checks::CombinationEnvelopeSets& sets) {
  return {&sets.Extremes, &sets.Maximum, &sets.Minimum};
}

BoundedDouble ResultEvaluation::Ratio(BoundedDouble demand, BoundedDouble capacity) {
  const double x = demand.Value();
  const double c = capacity.Value();
  const double r = x / c;
  const double kc = capacity.AbsoluteBound();
  const double d1 = std::fabs(r - x / (c + kc));
  const double d2 = std::fabs(r - x / (c - kc));
  const double spread = (std::isnan(d1) || d1 > d2) ? d1 : d2;
  const double w = spread / BoundedDouble::ErrorUnit;
  return {std::fabs(r), r == 0 ? 0.0 : demand.Error() / std::fabs(c) + w};
}

GoverningValue ResultEvaluation::GoverningAgainstVector(const BoundedVector& demand, const BoundedVector& capacities) {
  if (!capacities.IsAbsent() && capacities.Count() < demand.Count())
    throw std::out_of_range("the capacities hold " + std::to_string(capacities.Count()) + " values for " +
                            std::to_string(demand.Count()) + " demands; one per demand is needed");
  return Search(
      demand,
      [&](std::int32_t i) -> std::optional<BoundedDouble> {
        if (capacities.IsAbsent()) return std::nullopt;
        return capacities[i];
      },
      [](std::int32_t) {});
}

GoverningValue ResultEvaluation::GoverningAgainstValue(const BoundedVector& demand,
                                                       std::optional<BoundedDouble> capacity) {
  return Search(demand, [&](std::int32_t) { return capacity; }, [](std::int32_t) {});
}

GoverningFlexureValue ResultEvaluation::GoverningFlexure(const BoundedVector& demand,
                                                         const records::FlexureOutcome* flexure) {
  if (flexure == nullptr) {
    GoverningFlexureValue value;
    static_cast<GoverningValue&>(value) = GoverningAgainstVector(demand, BoundedVector());
    return value;
  }
  const BoundedVector& strengths = flexure->PositionStrengths;
  if (strengths.IsAbsent()) throw services::NullReferenceError("the flexure run holds no strengths per sample");
  const auto& segments = flexure->PositionSegments;
  const auto& results = flexure->SegmentResults;
  const auto segmentCount = static_cast<std::int64_t>(segments == nullptr ? 0 : segments->size());
  const auto resultCount = static_cast<std::int64_t>(results == nullptr ? 0 : results->size());
  if (strengths.Count() < demand.Count() || segmentCount < demand.Count())
    throw std::out_of_range("the flexure run covers " + std::to_string(std::min<std::int64_t>(strengths.Count(),
                                                                                            segmentCount)) +
                            " samples of " + std::to_string(demand.Count()));
  std::shared_ptr<const records::FlexureResult> segmentCase;
  GoverningFlexureValue value;
  static_cast<GoverningValue&>(value) = Search(
      demand, [&](std::int32_t i) -> std::optional<BoundedDouble> { return strengths[i]; },
      [&](std::int32_t i) {
        const std::int32_t segment = (*segments)[static_cast<std::size_t>(i)];
        if (segment < 0 || segment >= resultCount)
          throw std::out_of_range("sample " + std::to_string(i) + " names segment " + std::to_string(segment) +
                                  "; the flexure run has " + std::to_string(resultCount) + " segments");
        segmentCase = (*results)[static_cast<std::size_t>(segment)];
      });
  value.SegmentCase = std::move(segmentCase);
  return value;
}

CheckStatus ResultEvaluation::StatusOf(const GoverningValue& value, const CheckAbsence& absence) {
  if (!value.Sample) return NotRequired(CheckReason::NotSelected, "no samples");
  if (!value.Capacity) return NotChecked(absence);
  if (!UsableCapacity(*value.Capacity)) return {CheckState::Fails, std::nullopt};
  const BoundedDouble& ratio = *value.Ratio;
  // At or below 1 within the ratio's bound passes; NaN does not.
  const bool passes = ratio.Value() - 1 <= ratio.AbsoluteBound();
  return {passes ? CheckState::Passes : CheckState::Fails, std::nullopt};
}

CheckEvaluation ResultEvaluation::Evaluate(const ResultSets& sets, const CheckSelection& selection,
                                           const checks::CheckRunResults& runs) {
  if (sets.Extremes == nullptr || sets.Maximum == nullptr || sets.Minimum == nullptr)
    throw services::NullReferenceError("the result sets to evaluate are not all given");
  const records::AnalysisSeries& all = *sets.Extremes;
  CheckEvaluation e;

  e.Deflection = Entry<GoverningValue>(selection.Has(CheckSelection::kDeflection), all.Polynomial4,
                                       CheckAbsence{CheckReason::NoLimitSet, {}},
                                       [&] { return GoverningAgainstVector(all.Polynomial4, runs.DeflectionLimits); });

  const records::FlexureOutcome* flexure = runs.Flexure ? &*runs.Flexure : nullptr;
  const BoundedVector& largest = sets.Maximum->Polynomial2;
  const BoundedVector& smallest = sets.Minimum->Polynomial2;
  e.Flexure = Entry<GoverningFlexureValue>(selection.Has(CheckSelection::kFlexure), largest,
                                           RunAbsence(runs.FlexureAbsence), [&] {
                                             GoverningFlexureValue positive = GoverningFlexure(largest, flexure);
                                             if (smallest.IsAbsent()) return positive;
                                             GoverningFlexureValue negative = GoverningFlexure(smallest, flexure);
                                             // The larger ratio (or demand without a run); ties keep
                                             // the largest moments.
                                             const auto measure = [](const GoverningFlexureValue& v) {
                                               return v.Ratio ? v.Ratio->Snapped() : v.Demand.Snapped();
                                             };
                                             return measure(negative) > measure(positive) ? negative : positive;
                                           });

  const auto capacity = [](const auto& run) -> std::optional<BoundedDouble> {
    if (!run) return std::nullopt;
    return run->DesignStrength;
  };
  e.Shear = Entry<GoverningValue>(selection.Has(CheckSelection::kShear), all.Polynomial0,
                                  RunAbsence(runs.ShearAbsence),
                                  [&] { return GoverningAgainstValue(all.Polynomial0, capacity(runs.Shear)); });

  const bool axial = selection.Has(CheckSelection::kAxial);
  e.Tension = Entry<GoverningValue>(axial, all.Polynomial1Negative, RunAbsence(runs.TensionAbsence), [&] {
    std::optional<BoundedDouble> t;
    if (runs.Tension && runs.Tension->DesignStrength) {
      const double d = *runs.Tension->DesignStrength;
      t = BoundedDouble(d, std::fabs(d));
    }
    return GoverningAgainstValue(all.Polynomial1Negative.Abs(), t);
  });
  e.Compression = Entry<GoverningValue>(axial, all.Polynomial1Positive, RunAbsence(runs.CompressionAbsence), [&] {
    return GoverningAgainstValue(all.Polynomial1Positive, capacity(runs.Compression));
  });
  return e;
}

ResultSummary ResultEvaluation::Summarise(const ResultSets& sets, const checks::CheckRunResults& runs) {
  if (sets.Extremes == nullptr || sets.Maximum == nullptr || sets.Minimum == nullptr)
    throw services::NullReferenceError("the result sets to summarise are not all given");
  const BoundedVector* first = PerSample(runs.FirstLimits);
  const BoundedVector* second = PerSample(runs.SecondLimits);
  if (second == nullptr) second = first;
  const BoundedVector* third = PerSample(runs.ThirdLimits);

  ResultSummary s;
  const auto signedParts = [&](const BoundedVector records::AnalysisSeries::*series, const BoundedVector* positiveLimits,
                               const BoundedVector* negativeLimits, CheckEntry<GoverningValue>& positive,
                               CheckEntry<GoverningValue>& negative) {
    const BoundedVector& largest = sets.Maximum->*series;
    const BoundedVector& smallest = sets.Minimum->*series;
    if (largest.IsAbsent() || smallest.IsAbsent()) {
      positive.Status = negative.Status = NotRequired(CheckReason::NotSelected, "no demand series");
      return;
    }
    positive = LimitEntry(AnalysisResults::PositivePart(largest), positiveLimits);
    negative = LimitEntry(AnalysisResults::NegativePart(smallest), negativeLimits);
  };
  // Crossed: the second series' positive part and the third's negative part meet the second
  // limits, the other two parts the first.
  signedParts(&records::AnalysisSeries::ScaledPolynomial2B, second, first, s.SecondPositive, s.SecondNegative);
  signedParts(&records::AnalysisSeries::ScaledPolynomial2C, first, second, s.ThirdPositive, s.ThirdNegative);
  s.First = LimitEntry(sets.Extremes->ScaledPolynomial0, third);
  return s;
}

}  // namespace engine::analysis
