#include "engine/analysis/results/ResultEvaluation.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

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

// The snapped |x / c| that ResultEvaluation::Ratio(x, c).Snapped() gives, for a usable c,
// with one division where the ratio plainly lies outside its bound. The bound of the ratio is
// (bound of x) / c + the spread of x / c over c's bound; with the bound of x at most a quarter
// of |x| and c's at most an eighth of c (`narrow`), it stays below |r| / 4 + |r| / 7 (plus
// rounding far smaller than the rest), so the ratio does not snap and its snapped value is |r|.
inline double RatioMeasure(BoundedDouble x, BoundedDouble c, bool narrow) {
  const double a = std::fabs(x.Value());
  const double r = std::fabs(x.Value() / c.Value());
  if (narrow && a > 0 && std::isfinite(r) && std::fabs(x.AbsoluteBound()) * 4 <= a) return r;
  return ResultEvaluation::Ratio(x, c).Snapped();
}

bool Narrow(BoundedDouble c) { return std::fabs(c.AbsoluteBound()) * 8 <= c.Value(); }

// The governing sample: the first of the largest measure(i, x[i]) (the snapped ratio, or the
// snapped demand without a capacity). capacityAt(i) gives the capacity of sample i (or none);
// taken(i) is told of the governing sample. x is anything that gives the n demands by index.
template <typename Demands, typename MeasureAt, typename CapacityAt, typename Taken>
GoverningValue Search(std::int32_t n, const Demands& x, MeasureAt measureAt, CapacityAt capacityAt, Taken taken) {
  GoverningValue best;
  if (n == 0) return best;
  std::int32_t bestIndex = 0;
  double bestMeasure = measureAt(0, x[0]);
  for (std::int32_t i = 1; i < n; ++i) {
    const double measure = measureAt(i, x[i]);
    if (measure > bestMeasure) {
      bestIndex = i;
      bestMeasure = measure;
    }
  }
  best.Demand = Magnitude(x[bestIndex]);
  best.Capacity = capacityAt(bestIndex);
  if (best.Capacity) {
    // No capacity to speak of fails the sample, whatever its demand.
    best.Ratio = UsableCapacity(*best.Capacity) ? ResultEvaluation::Ratio(x[bestIndex], *best.Capacity)
                                                : BoundedDouble::Exact(kInfinity);
  }
  best.Sample = bestIndex;
  taken(bestIndex);
  return best;
}

// The same over a vector's elements.
template <typename MeasureAt, typename CapacityAt, typename Taken>
GoverningValue Search(const BoundedVector& demand, MeasureAt measureAt, CapacityAt capacityAt, Taken taken) {
  return Search(demand.Count(), demand.Data(), measureAt, capacityAt, taken);
}

double MagnitudeMeasure(std::int32_t, BoundedDouble x) { return Magnitude(x).Snapped(); }

std::optional<BoundedDouble> NoCapacity(std::int32_t) { return std::nullopt; }

void NothingTaken(std::int32_t) {}

// The search against one capacity per sample.
template <typename Demands, typename Taken>
GoverningValue SearchAgainst(std::int32_t n, const Demands& x, const BoundedDouble* capacities, Taken taken) {
  return Search(
      n, x,
      [capacities](std::int32_t i, BoundedDouble demand) {
        const BoundedDouble c = capacities[i];
        return UsableCapacity(c) ? RatioMeasure(demand, c, Narrow(c)) : kInfinity;
      },
      [capacities](std::int32_t i) { return std::optional<BoundedDouble>(capacities[i]); }, taken);
}

void CheckCapacityCount(const BoundedVector& capacities, std::int32_t demands) {
  if (capacities.Count() < demands)
    throw std::out_of_range("the capacities hold " + std::to_string(capacities.Count()) + " values for " +
                            std::to_string(demands) + " demands; one per demand is needed");
}

// One sign of a series, as AnalysisResults::PositivePart and NegativePart make it (the elements
// of that sign that are not zero within their bounds, exact zeros elsewhere), read in place.
struct SignedPart {
  const BoundedDouble* x;
  bool positive;
  BoundedDouble operator[](std::int32_t i) const {
    const BoundedDouble v = x[i];
    const bool kept = v.IsNonZero() && (positive ? v.Value() > 0 : v.Value() < 0);
    return kept ? v : BoundedDouble();
  }
};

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

// The limit entry of one sign of a series: its governing value against the limits per sample.
CheckEntry<GoverningValue> PartEntry(const BoundedVector& series, bool positive, const BoundedVector* limits) {
  const std::int32_t n = series.Count();
  const SignedPart part{series.Data(), positive};
  CheckEntry<GoverningValue> entry;
  if (limits == nullptr || limits->IsAbsent()) {
    // An element of the part is an exact zero or not zero within its bound, so its snapped
    // magnitude is its plain magnitude.
    const auto measure = [](std::int32_t, BoundedDouble x) { return std::fabs(x.Value()); };
    entry.Value = Search(n, part, measure, NoCapacity, NothingTaken);
  } else {
    CheckCapacityCount(*limits, n);
    entry.Value = SearchAgainst(n, part, limits->Data(), NothingTaken);
  }
  entry.Status = ResultEvaluation::StatusOf(*entry.Value, CheckAbsence{CheckReason::NoLimitSet, {}});
  return entry;
}

bool AllFinite(const BoundedVector& v) {
  if (v.IsAbsent()) return true;
  for (const BoundedDouble& x : v.View()) {
    if (!std::isfinite(x.Value())) return false;
  }
  return true;
}

// A made entry whose governing demand or capacity, or any sample of whose demand series, is not
// a finite number (a load that overflows in the calculation) is neither a pass nor a failure: it
// is not checked, with that reason, and keeps no value.
template <typename T>
void RefuseNonFinite(CheckEntry<T>& entry, std::initializer_list<const BoundedVector*> demands) {
  if (!entry.Value) return;
  bool finite = std::isfinite(entry.Value->Demand.Value()) &&
                (!entry.Value->Capacity || std::isfinite(entry.Value->Capacity->Value()));
  for (const BoundedVector* demand : demands) finite = finite && AllFinite(*demand);
  if (finite) return;
  entry.Value.reset();
  entry.Status = NotChecked(CheckAbsence{CheckReason::NoFiniteValue, {}});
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
  if (capacities.IsAbsent()) return Search(demand, MagnitudeMeasure, NoCapacity, NothingTaken);
  CheckCapacityCount(capacities, demand.Count());
  return SearchAgainst(demand.Count(), demand.Data(), capacities.Data(), NothingTaken);
}

GoverningValue ResultEvaluation::GoverningAgainstValue(const BoundedVector& demand,
                                                       std::optional<BoundedDouble> capacity) {
  const auto capacityAt = [capacity](std::int32_t) { return capacity; };
  if (!capacity) return Search(demand, MagnitudeMeasure, capacityAt, NothingTaken);
  const BoundedDouble c = *capacity;
  if (!UsableCapacity(c)) {
    return Search(demand, [](std::int32_t, BoundedDouble) { return kInfinity; }, capacityAt, NothingTaken);
  }
  const bool narrow = Narrow(c);
  return Search(
      demand, [c, narrow](std::int32_t, BoundedDouble x) { return RatioMeasure(x, c, narrow); }, capacityAt,
      NothingTaken);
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
  static_cast<GoverningValue&>(value) = SearchAgainst(
      demand.Count(), demand.Data(), strengths.Data(), [&](std::int32_t i) {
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
  // No limit set (no deflection divisor, no member stress limit) is the user's statement that
  // the entry is not required; any other missing capacity is a check that could not be made.
  if (!value.Capacity) {
    return absence.Reason == CheckReason::NoLimitSet ? CheckStatus{CheckState::NotRequired, absence}
                                                     : NotChecked(absence);
  }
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
                                             // One series for both signs (no combinations):
                                             // the second search would find the same.
                                             if (smallest.IsAbsent() || smallest.SameObject(largest)) return positive;
                                             GoverningFlexureValue negative = GoverningFlexure(smallest, flexure);
                                             // The larger ratio (or demand without a run); ties keep
                                             // the largest moments.
                                             const auto measure = [](const GoverningFlexureValue& v) {
                                               return v.Ratio ? v.Ratio->Snapped() : v.Demand.Snapped();
                                             };
                                             return measure(negative) > measure(positive) ? negative : positive;
                                           });

  RefuseNonFinite(e.Deflection, {&all.Polynomial4});
  RefuseNonFinite(e.Flexure, {&largest, &smallest});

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
    // The search takes magnitudes (the ratio is |x / c|, its bound the same for -x), so the
    // tension series is read as it is.
    return GoverningAgainstValue(all.Polynomial1Negative, t);
  });
  e.Compression = Entry<GoverningValue>(axial, all.Polynomial1Positive, RunAbsence(runs.CompressionAbsence), [&] {
    return GoverningAgainstValue(all.Polynomial1Positive, capacity(runs.Compression));
  });
  RefuseNonFinite(e.Shear, {&all.Polynomial0});
  RefuseNonFinite(e.Tension, {&all.Polynomial1Negative});
  RefuseNonFinite(e.Compression, {&all.Polynomial1Positive});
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
    positive = PartEntry(largest, true, positiveLimits);
    negative = PartEntry(smallest, false, negativeLimits);
    RefuseNonFinite(positive, {&largest});
    RefuseNonFinite(negative, {&smallest});
  };
  // Crossed: the second series' positive part and the third's negative part meet the second
  // limits, the other two parts the first.
  signedParts(&records::AnalysisSeries::ScaledPolynomial2B, second, first, s.SecondPositive, s.SecondNegative);
  signedParts(&records::AnalysisSeries::ScaledPolynomial2C, first, second, s.ThirdPositive, s.ThirdNegative);
  s.First = LimitEntry(sets.Extremes->ScaledPolynomial0, third);
  RefuseNonFinite(s.First, {&sets.Extremes->ScaledPolynomial0});
  return s;
}

}  // namespace engine::analysis
