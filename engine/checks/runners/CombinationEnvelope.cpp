#include "engine/checks/runners/CombinationEnvelope.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"

namespace engine::checks {

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;

enum class MergeRule { Extreme, Largest, Smallest };

// True when n replaces c under the rule.
bool Replaces(MergeRule rule, BoundedDouble c, BoundedDouble n) {
  const double sc = c.Snapped();
  const double sn = n.Snapped();
  switch (rule) {
    case MergeRule::Largest:
      return sn > sc;
    case MergeRule::Smallest:
      return sn < sc;
    case MergeRule::Extreme:
      break;
  }
  if (sc >= 0 && sn >= 0) return !(sc > sn);
  if (sc <= 0 && sn <= 0) return !(sn > sc);
  return std::fabs(sn) > std::fabs(sc);
}

BoundedVector MergeBy(MergeRule rule, std::span<const BoundedVector> vectors, std::vector<int>* sources) {
  if (sources) sources->clear();
  if (vectors.empty()) return {};
  const int32_t count = vectors.front().Count();
  for (std::size_t k = 0; k < vectors.size(); ++k) {
    if (vectors[k].Count() < count) {
      throw std::invalid_argument("the combination vector " + std::to_string(k) + " has " +
                                  std::to_string(vectors[k].Count()) + " elements; at least " +
                                  std::to_string(count) + " are needed");
    }
  }
  BoundedVector result(count);
  if (sources) sources->assign(static_cast<std::size_t>(count), 0);
  BoundedDouble* r = result.Data();
  // The signed extremes start from exact zeros; the largest and smallest from the first vector.
  std::size_t first = 0;
  if (rule != MergeRule::Extreme) {
    const BoundedDouble* v = vectors.front().Data();
    for (int32_t j = 0; j < count; ++j) r[j] = v[j];
    first = 1;
  }
  for (std::size_t k = first; k < vectors.size(); ++k) {
    const BoundedDouble* v = vectors[k].Data();
    for (int32_t j = 0; j < count; ++j) {
      if (Replaces(rule, r[j], v[j])) {
        r[j] = v[j];
        if (sources) (*sources)[static_cast<std::size_t>(j)] = static_cast<int>(k);
      }
    }
  }
  return result;
}

}  // namespace

BoundedVector CombinationEnvelope::Merge(std::span<const BoundedVector> vectors, std::vector<int>* sources) {
  return MergeBy(MergeRule::Extreme, vectors, sources);
}

BoundedVector CombinationEnvelope::Maximum(std::span<const BoundedVector> vectors, std::vector<int>* sources) {
  return MergeBy(MergeRule::Largest, vectors, sources);
}

BoundedVector CombinationEnvelope::Minimum(std::span<const BoundedVector> vectors, std::vector<int>* sources) {
  return MergeBy(MergeRule::Smallest, vectors, sources);
}

std::optional<CombinationEnvelopeSets> CombinationEnvelope::Build(std::span<const records::AnalysisSeries> sets) {
  if (sets.empty()) return std::nullopt;
  CombinationEnvelopeSets out;
  out.Extremes.Positions = sets.front().Positions;
  out.Maximum.Positions = sets.front().Positions;
  out.Minimum.Positions = sets.front().Positions;
  std::vector<BoundedVector> present;
  std::vector<int> setIndex;
  present.reserve(sets.size());
  setIndex.reserve(sets.size());
  for (std::size_t s = 0; s < kEnvelopeSeriesCount; ++s) {
    const EnvelopeSeriesMember member = kEnvelopeSeries[s];
    present.clear();
    setIndex.clear();
    for (std::size_t k = 0; k < sets.size(); ++k) {
      if (!(sets[k].*member)) continue;
      present.push_back(sets[k].*member);
      setIndex.push_back(static_cast<int>(k));
    }
    if (present.empty()) continue;
    out.Extremes.*member = Merge(present, &out.ExtremeSources[s]);
    out.Maximum.*member = Maximum(present, &out.MaximumSources[s]);
    out.Minimum.*member = Minimum(present, &out.MinimumSources[s]);
    // The merges count among the sets that have the series; name the set itself.
    for (auto* sources : {&out.ExtremeSources[s], &out.MaximumSources[s], &out.MinimumSources[s]}) {
      for (int& i : *sources) i = setIndex[static_cast<std::size_t>(i)];
    }
  }
  return out;
}

numeric::DoubleVector DiagramScale::Apply(const numeric::DoubleVector& v) {
  const numeric::ValueRange range = v.Range();
  const double m = std::fmax(std::fabs(range.Min), std::fabs(range.Max));
  const double factor = m == 0 ? -1.0 : -kDrawingHeight / m;
  return v.MultiplyScalar(factor);
}

}  // namespace engine::checks
