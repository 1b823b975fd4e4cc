#include "engine/checks/runners/CombinationEnvelope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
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

// Where one merge writes: the values and the source of each sample (either may be null).
struct MergeTarget {
  BoundedDouble* values = nullptr;
  int* sources = nullptr;
};

// The element arrays of one merge's vectors and the name of each (the source it writes), drawn
// from a buffer on the stack for the usual few dozen combinations (the arena precedes the vectors
// that draw on it).
struct MergeInputs {
  explicit MergeInputs(std::size_t capacity) {
    inputs.reserve(capacity);
    names.reserve(capacity);
  }
  std::array<std::byte, 1024> stack;
  std::pmr::monotonic_buffer_resource arena{stack.data(), stack.size()};
  std::pmr::vector<const BoundedDouble*> inputs{&arena};
  std::pmr::vector<int> names{&arena};
};

// Appends v's element array to inputs; it must be at least count long (else
// std::invalid_argument, naming v by its place among the inputs).
void AddInput(const BoundedVector& v, int32_t count, std::pmr::vector<const BoundedDouble*>& inputs) {
  if (v.Count() < count) {
    throw std::invalid_argument("the combination vector " + std::to_string(inputs.size()) + " has " +
                                std::to_string(v.Count()) + " elements; at least " + std::to_string(count) +
                                " are needed");
  }
  inputs.push_back(v.Data());
}

// The three merges in one pass over the inputs; a target without values or sources gets them
// written to scratch space.
void MergeAll(std::span<const BoundedDouble* const> inputs, std::span<const int> names, int32_t count,
              MergeTarget extreme, MergeTarget largest, MergeTarget smallest) {
  std::vector<BoundedDouble> scratchValues;
  std::vector<int> scratchSources;
  const auto output = [&](MergeTarget& t) {
    if ((!t.values || !t.sources) && scratchValues.empty()) {
      scratchValues.resize(static_cast<std::size_t>(count));
      scratchSources.resize(static_cast<std::size_t>(count));
    }
    return detail::MergeOutput{t.values ? t.values : scratchValues.data(),
                               t.sources ? t.sources : scratchSources.data()};
  };
  const detail::MergeOutputs out{output(extreme), output(largest), output(smallest)};
  detail::MergeSamples(detail::WidestPath(), inputs, names, count, out);
}

// A vector of count elements that the caller writes before anyone reads them.
BoundedVector Uninitialised(int32_t count) {
  return BoundedVector::FromArray(numeric::ItemArray<BoundedDouble>::CreateForOverwrite(count));
}

enum class MergeRule { Extreme, Largest, Smallest };

BoundedVector MergeBy(MergeRule rule, std::span<const BoundedVector> vectors, std::vector<int>* sources) {
  if (sources) sources->clear();
  if (vectors.empty()) return {};
  const int32_t count = vectors.front().Count();
  MergeInputs merge(vectors.size());
  for (std::size_t k = 0; k < vectors.size(); ++k) {
    AddInput(vectors[k], count, merge.inputs);
    merge.names.push_back(static_cast<int>(k));
  }
  BoundedVector result = Uninitialised(count);
  if (sources) sources->resize(static_cast<std::size_t>(count));
  const MergeTarget target{result.Data(), sources ? sources->data() : nullptr};
  MergeAll(merge.inputs, merge.names, count, rule == MergeRule::Extreme ? target : MergeTarget{},
           rule == MergeRule::Largest ? target : MergeTarget{}, rule == MergeRule::Smallest ? target : MergeTarget{});
  return result;
}

// The first set's vector of the series that has it: the envelope's length for the series.
const BoundedVector* FirstPresent(std::span<const records::AnalysisSeries> sets, EnvelopeSeriesMember member) {
  for (const auto& set : sets) {
    if (set.*member) return &(set.*member);
  }
  return nullptr;
}

// The envelope's element store: one block for the extremes, maximum and minimum of every series,
// and one for their sources, so that a build allocates twice whatever the number of series (the
// sets are made and dropped together; a series kept alone keeps its whole block). Every run
// starts on a cache line, where the merge's wide stores cost least. Blocks too long for one array
// fall back to three arrays per series.
class EnvelopeStore {
 public:
  // For `series` series of `samples` elements in all.
  EnvelopeStore(int64_t samples, int series)
      : valuesLength_(3 * (samples + int64_t{series} * (kValuesPerLine - 1)) + kValuesPerLine),
        sourcesLength_(3 * (samples + int64_t{series} * (kSourcesPerLine - 1)) + kSourcesPerLine),
        shared_(valuesLength_ <= std::numeric_limits<int32_t>::max()),
        values_(shared_ ? numeric::ItemArray<BoundedDouble>::CreateForOverwrite(static_cast<int32_t>(valuesLength_))
                        : numeric::ItemArray<BoundedDouble>{}),
        sources_(std::make_shared_for_overwrite<int[]>(static_cast<std::size_t>(sourcesLength_))) {
    if (shared_) valuesUsed_ = LineStart(values_.Data());
    sourcesUsed_ = LineStart(sources_.get());
  }

  // The next series' extremes, maximum and minimum, count elements each.
  std::array<BoundedVector, 3> TakeValues(int32_t count) {
    if (!shared_) {
      return {Uninitialised(count), Uninitialised(count), Uninitialised(count)};
    }
    const auto stride = static_cast<int32_t>(RoundUp(count, kValuesPerLine));  // fits: the block does
    const auto at = [&](int32_t k) { return BoundedVector::FromArray(values_.Part(valuesUsed_ + k * stride, count)); };
    std::array<BoundedVector, 3> out{at(0), at(1), at(2)};
    valuesUsed_ += 3 * stride;
    return out;
  }
  // The next series' sources: three runs of count indices at first, first + stride and
  // first + 2 * stride, which the caller writes before anyone reads them, and the read-only
  // runs handed out.
  struct Sources {
    int* first;
    std::size_t stride;
    std::array<SampleSources, 3> runs;
  };
  Sources TakeSources(int32_t count) {
    const auto n = static_cast<std::size_t>(count);
    const auto stride = static_cast<std::size_t>(RoundUp(count, kSourcesPerLine));
    int* first = sources_.get() + sourcesUsed_;
    sourcesUsed_ += 3 * stride;
    const auto run = [&](std::size_t k) {
      return SampleSources(std::shared_ptr<const int[]>(sources_, first + k * stride), n);
    };
    return {first, stride, {run(0), run(1), run(2)}};
  }

 private:
  static constexpr std::size_t kLine = 64;
  static constexpr int32_t kValuesPerLine = kLine / sizeof(BoundedDouble);
  static constexpr int32_t kSourcesPerLine = kLine / sizeof(int);
  static_assert(kLine % sizeof(BoundedDouble) == 0);

  static int64_t RoundUp(int32_t count, int32_t step) { return (int64_t{count} + step - 1) / step * step; }
  // The first element at or after first that starts a cache line, if one is reachable in whole
  // elements (else 0).
  template <class T>
  static int32_t LineStart(const T* first) {
    const auto address = reinterpret_cast<std::uintptr_t>(first);
    if (address % sizeof(T) != 0) return 0;
    return static_cast<int32_t>((kLine - address % kLine) % kLine / sizeof(T));
  }

  int64_t valuesLength_;
  int64_t sourcesLength_;
  bool shared_;
  numeric::ItemArray<BoundedDouble> values_;
  int32_t valuesUsed_ = 0;
  std::shared_ptr<int[]> sources_;
  std::size_t sourcesUsed_ = 0;
};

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

std::optional<CombinationEnvelopeSets> CombinationEnvelope::Build(std::span<const records::AnalysisSeries> sets,
                                                                  std::span<const int> names) {
  if (sets.empty()) return std::nullopt;
  if (!names.empty() && names.size() < sets.size()) {
    throw std::invalid_argument("the envelope has " + std::to_string(names.size()) + " names for " +
                                std::to_string(sets.size()) + " sets");
  }
  int64_t samples = 0;
  int series = 0;
  for (const EnvelopeSeriesMember member : kEnvelopeSeries) {
    if (const BoundedVector* first = FirstPresent(sets, member)) {
      samples += first->Count();
      ++series;
    }
  }
  EnvelopeStore store(samples, series);

  std::optional<CombinationEnvelopeSets> out(std::in_place);
  out->Extremes.Positions = sets.front().Positions;
  out->Maximum.Positions = sets.front().Positions;
  out->Minimum.Positions = sets.front().Positions;
  MergeInputs merge(sets.size());
  for (std::size_t s = 0; s < kEnvelopeSeriesCount; ++s) {
    const EnvelopeSeriesMember member = kEnvelopeSeries[s];
    const BoundedVector* first = FirstPresent(sets, member);
    if (!first) continue;
    const int32_t count = first->Count();
    merge.inputs.clear();
    merge.names.clear();
    for (std::size_t k = 0; k < sets.size(); ++k) {
      const BoundedVector& v = sets[k].*member;
      if (!v) continue;
      AddInput(v, count, merge.inputs);
      merge.names.push_back(names.empty() ? static_cast<int>(k) : names[k]);
    }
    auto [extremes, largest, smallest] = store.TakeValues(count);
    auto sources = store.TakeSources(count);
    int* const written = sources.first;
    MergeAll(merge.inputs, merge.names, count, {extremes.Data(), written},
             {largest.Data(), written + sources.stride}, {smallest.Data(), written + 2 * sources.stride});
    out->Extremes.*member = std::move(extremes);
    out->Maximum.*member = std::move(largest);
    out->Minimum.*member = std::move(smallest);
    out->ExtremeSources[s] = std::move(sources.runs[0]);
    out->MaximumSources[s] = std::move(sources.runs[1]);
    out->MinimumSources[s] = std::move(sources.runs[2]);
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
