#include "engine/checks/runners/CombinationEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/ItemArray.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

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

// The three merges, per sample over the inputs k in order, with n the new and c the running value
// (both snapped, as BoundedDouble::Snapped); each result is the winning input's own element:
// - signed extreme, from an exact zero: n replaces c when both are >= 0 and n >= c, when both are
//   <= 0 and n <= c (a tie of one sign goes to the later), or when the signs differ and |n| > |c|
//   (a tie goes to the earlier). As c is never NaN, that is: |n| > |c|, or n == c. An extreme
//   that no input replaced is an exact zero, named as from input 0.
// - largest (smallest), from input 0: n replaces c when n > c (n < c); ties keep the earlier.
// A NaN never replaces a value, and a NaN of input 0 stays the largest and smallest.
// `names` gives the source written for input k; the names grow with k.
struct MergeOutput {
  BoundedDouble* values;
  int* sources;
};
struct MergeOutputs {
  MergeOutput extreme;
  MergeOutput largest;
  MergeOutput smallest;
};

// Samples [from, to) one at a time.
void MergeOneByOne(std::span<const BoundedDouble* const> inputs, std::span<const int> names, int32_t from, int32_t to,
                   const MergeOutputs& out) {
  for (int32_t i = from; i < to; ++i) {
    double extreme = 0;
    BoundedDouble extremeElement;
    int extremeSource = names[0];
    BoundedDouble largestElement = inputs.front()[i];
    BoundedDouble smallestElement = largestElement;
    double largest = largestElement.Snapped();
    double smallest = largest;
    int largestSource = names[0];
    int smallestSource = names[0];
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const BoundedDouble element = inputs[k][i];
      const double s = element.Snapped();
      if (std::fabs(s) > std::fabs(extreme) || s == extreme) {
        extreme = s;
        extremeElement = element;
        extremeSource = names[k];
      }
      if (s > largest) {
        largest = s;
        largestElement = element;
        largestSource = names[k];
      }
      if (s < smallest) {
        smallest = s;
        smallestElement = element;
        smallestSource = names[k];
      }
    }
    out.extreme.values[i] = extremeElement;
    out.extreme.sources[i] = extremeSource;
    out.largest.values[i] = largestElement;
    out.largest.sources[i] = largestSource;
    out.smallest.values[i] = smallestElement;
    out.smallest.sources[i] = smallestSource;
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
static_assert(sizeof(BoundedDouble) == 2 * sizeof(double), "a bounded number is its value and its bound");

// The running winner of one merge over four samples: the snapped value compared, the winner's
// own value and bound, and its name + 1 (as a double; 0 for none).
struct WideWinner {
  __m256d snapped;
  __m256d value;
  __m256d bound;
  __m256d name;
};

__attribute__((target("avx2"), always_inline)) inline void Replace(WideWinner& w, __m256d where, __m256d s,
                                                                   __m256d value, __m256d bound, __m256d name) {
  w.snapped = _mm256_blendv_pd(w.snapped, s, where);
  w.value = _mm256_blendv_pd(w.value, value, where);
  w.bound = _mm256_blendv_pd(w.bound, bound, where);
  w.name = _mm256_blendv_pd(w.name, name, where);
}

// Stores the four winning elements and their sources back in sample order; a name of 0 (no
// winner) becomes `none`.
__attribute__((target("avx2"), always_inline)) inline void Store(const WideWinner& w, const MergeOutput& out,
                                                                 int32_t i, int none) {
  auto* values = reinterpret_cast<double*>(out.values + i);
  _mm256_storeu_pd(values, _mm256_unpacklo_pd(w.value, w.bound));
  _mm256_storeu_pd(values + 4, _mm256_unpackhi_pd(w.value, w.bound));
  const __m128i names = _mm256_cvttpd_epi32(_mm256_permute4x64_pd(w.name, 0xD8));
  const __m128i sources = _mm_max_epi32(_mm_sub_epi32(names, _mm_set1_epi32(1)), _mm_set1_epi32(none));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out.sources + i), sources);
}

// Four samples at a time, where the processor has AVX2 (chosen at run time), with selects
// instead of branches: the same rules as MergeOneByOne. The two unpacks of a load leave the
// samples in the order 0, 2, 1, 3, which the stores put back. Returns the samples done.
__attribute__((target("avx2"), always_inline)) inline int32_t MergeWideBody(
    std::span<const BoundedDouble* const> inputs, std::span<const int> names, int32_t count,
    const MergeOutputs& out) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d allButSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  const __m256d unit = _mm256_set1_pd(BoundedDouble::ErrorUnit);
  int32_t i = 0;
  for (; i + 3 < count; i += 4) {
    WideWinner extreme{zero, zero, zero, zero};
    WideWinner largest{};
    WideWinner smallest{};
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const auto* element = reinterpret_cast<const double*>(inputs[k] + i);
      const __m256d first = _mm256_loadu_pd(element);
      const __m256d second = _mm256_loadu_pd(element + 4);
      const __m256d value = _mm256_unpacklo_pd(first, second);
      const __m256d bound = _mm256_unpackhi_pd(first, second);
      const __m256d toZero =
          _mm256_or_pd(_mm256_cmp_pd(value, zero, _CMP_EQ_OQ),
                       _mm256_cmp_pd(_mm256_and_pd(value, allButSign), _mm256_mul_pd(bound, unit), _CMP_LE_OQ));
      const __m256d s = _mm256_andnot_pd(toZero, value);
      const __m256d name = _mm256_set1_pd(static_cast<double>(names[k]) + 1);
      if (k == 0) {
        largest = WideWinner{s, value, bound, name};
        smallest = largest;
      }
      const __m256d replaces =
          _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(s, allButSign), _mm256_and_pd(extreme.snapped, allButSign),
                                     _CMP_GT_OQ),
                       _mm256_cmp_pd(s, extreme.snapped, _CMP_EQ_OQ));
      Replace(extreme, replaces, s, value, bound, name);
      Replace(largest, _mm256_cmp_pd(s, largest.snapped, _CMP_GT_OQ), s, value, bound, name);
      Replace(smallest, _mm256_cmp_pd(s, smallest.snapped, _CMP_LT_OQ), s, value, bound, name);
    }
    Store(extreme, out.extreme, i, names[0]);
    Store(largest, out.largest, i, names[0]);
    Store(smallest, out.smallest, i, names[0]);
  }
  return i;
}

__attribute__((target("avx2"))) int32_t MergeWide(std::span<const BoundedDouble* const> inputs,
                                                   std::span<const int> names, int32_t count,
                                                   const MergeOutputs& out) {
  return MergeWideBody(inputs, names, count, out);
}

// The same instructions where the processor also has AVX-512 (VL): its encoding offers twice the
// registers, so the twelve running winners stay in registers.
__attribute__((target("avx2,avx512f,avx512vl"))) int32_t MergeWideEvex(std::span<const BoundedDouble* const> inputs,
                                                                       std::span<const int> names, int32_t count,
                                                                       const MergeOutputs& out) {
  return MergeWideBody(inputs, names, count, out);
}

// The samples merged by the widest path the processor has; the rest are left to MergeOneByOne.
int32_t MergeFast(std::span<const BoundedDouble* const> inputs, std::span<const int> names, int32_t count,
                  const MergeOutputs& out) {
  static const int path = __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512f") ? 2
                          : __builtin_cpu_supports("avx2")                                         ? 1
                                                                                                   : 0;
  if (path == 2) return MergeWideEvex(inputs, names, count, out);
  if (path == 1) return MergeWide(inputs, names, count, out);
  return 0;
}
#else
int32_t MergeFast(std::span<const BoundedDouble* const>, std::span<const int>, int32_t, const MergeOutputs&) {
  return 0;
}
#endif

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
    return MergeOutput{t.values ? t.values : scratchValues.data(),
                       t.sources ? t.sources->data() : scratchSources.data()};
  };
  const MergeOutputs out{output(extreme), output(largest), output(smallest)};
  const int32_t done = MergeFast(inputs, names, count, out);
  MergeOneByOne(inputs, names, done, count, out);
}

// A vector of count elements that the caller writes before anyone reads them.
BoundedVector Uninitialised(int32_t count) {
  return BoundedVector::FromArray(numeric::ItemArray<BoundedDouble>::CreateForOverwrite(count));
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
    BoundedVector extremes = Uninitialised(count);
    BoundedVector largest = Uninitialised(count);
    BoundedVector smallest = Uninitialised(count);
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
