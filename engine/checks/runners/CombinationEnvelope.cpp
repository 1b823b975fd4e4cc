#include "engine/checks/runners/CombinationEnvelope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/checks/runners/detail/EnvelopeMerge.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/ItemArray.h"


namespace engine::checks {

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;

// Where one merge writes: the values, and the source of each sample (either may be null).
struct MergeTarget {
  BoundedDouble* values = nullptr;
  std::vector<int>* sources = nullptr;
};

// The element arrays of the vectors, each at least as long as the first (else
// std::invalid_argument); `count` receives the first's length.
void ElementsOf(std::span<const BoundedVector* const> vectors, std::vector<const BoundedDouble*>& inputs,
                int32_t& count) {
  count = vectors.front()->Count();
  inputs.clear();
  for (std::size_t k = 0; k < vectors.size(); ++k) {
    if (vectors[k]->Count() < count) {
      throw std::invalid_argument("the combination vector " + std::to_string(k) + " has " +
                                  std::to_string(vectors[k]->Count()) + " elements; at least " +
                                  std::to_string(count) + " are needed");
    }
    inputs.push_back(vectors[k]->Data());
  }
}

// The three merges in one pass over the inputs; a target without values or sources gets them
// written to scratch space.
void MergeAll(std::span<const BoundedDouble* const> inputs, std::span<const int> names, int32_t count,
              MergeTarget extreme, MergeTarget largest, MergeTarget smallest) {
  std::vector<BoundedDouble> scratchValues;
  std::vector<int> scratchSources;
  const auto n = static_cast<std::size_t>(count);
  const auto output = [&](MergeTarget& t) {
    if (t.sources) t.sources->resize(n);
    if ((!t.values || !t.sources) && scratchValues.empty()) {
      scratchValues.resize(n);
      scratchSources.resize(n);
    }
    return detail::MergeOutput{t.values ? t.values : scratchValues.data(),
                               t.sources ? t.sources->data() : scratchSources.data()};
  };
  const detail::MergeOutputs out{output(extreme), output(largest), output(smallest)};
  detail::MergeSamples(detail::WidestPath(), inputs, names, count, out);
}

// A vector of count elements that the caller writes before anyone reads them.
BoundedVector Uninitialised(int32_t count) {
  return BoundedVector::FromArray(numeric::ItemArray<BoundedDouble>::CreateForOverwrite(count));
}

// Three such vectors over one allocation (a series' extremes, maximum and minimum are made and
// normally dropped together; one kept alone keeps the block).
std::array<BoundedVector, 3> ThreeUninitialised(int32_t count) {
  if (count > std::numeric_limits<int32_t>::max() / 3) {
    return {Uninitialised(count), Uninitialised(count), Uninitialised(count)};
  }
  const auto block = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(3 * count);
  return {BoundedVector::FromArray(block.Part(0, count)), BoundedVector::FromArray(block.Part(count, count)),
          BoundedVector::FromArray(block.Part(2 * count, count))};
}

enum class MergeRule { Extreme, Largest, Smallest };

BoundedVector MergeBy(MergeRule rule, std::span<const BoundedVector> vectors, std::vector<int>* sources) {
  if (sources) sources->clear();
  if (vectors.empty()) return {};
  std::vector<const BoundedVector*> present;
  std::vector<int> names;
  for (std::size_t k = 0; k < vectors.size(); ++k) {
    present.push_back(&vectors[k]);
    names.push_back(static_cast<int>(k));
  }
  std::vector<const BoundedDouble*> inputs;
  int32_t count = 0;
  ElementsOf(present, inputs, count);
  BoundedVector result = Uninitialised(count);
  const MergeTarget target{result.Data(), sources};
  MergeAll(inputs, names, count, rule == MergeRule::Extreme ? target : MergeTarget{},
           rule == MergeRule::Largest ? target : MergeTarget{}, rule == MergeRule::Smallest ? target : MergeTarget{});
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
  std::vector<const BoundedVector*> present;
  std::vector<const BoundedDouble*> inputs;
  std::vector<int> names;
  present.reserve(sets.size());
  inputs.reserve(sets.size());
  names.reserve(sets.size());
  for (std::size_t s = 0; s < kEnvelopeSeriesCount; ++s) {
    const EnvelopeSeriesMember member = kEnvelopeSeries[s];
    present.clear();
    names.clear();
    for (std::size_t k = 0; k < sets.size(); ++k) {
      const BoundedVector& v = sets[k].*member;
      if (!v) continue;
      present.push_back(&v);
      names.push_back(static_cast<int>(k));  // sources name the set itself
    }
    if (present.empty()) continue;
    int32_t count = 0;
    ElementsOf(present, inputs, count);
    auto [extremes, largest, smallest] = ThreeUninitialised(count);
    MergeAll(inputs, names, count, {extremes.Data(), &out.ExtremeSources[s]}, {largest.Data(), &out.MaximumSources[s]},
             {smallest.Data(), &out.MinimumSources[s]});
    out.Extremes.*member = std::move(extremes);
    out.Maximum.*member = std::move(largest);
    out.Minimum.*member = std::move(smallest);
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
