#include "engine/checks/runners/CombinationEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/ItemArray.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// The winners of the three merges: per sample and input k in order, with n the new and c the
// running value (both snapped, as BoundedDouble::Snapped):
// - signed extreme, from an exact zero: n replaces c when both are >= 0 and n >= c, when both are
//   <= 0 and n <= c (a tie of one sign goes to the later), or when the signs differ and |n| > |c|
//   (a tie goes to the earlier). As c is never NaN, that is: |n| > |c|, or n == c.
// - largest (smallest), from input 0: n replaces c when n > c (n < c); ties keep the earlier.
// A NaN never replaces a value, and a NaN of input 0 stays the largest and smallest. The winners
// are written as k + 1 (as doubles), 0 for an extreme that no input replaced.
struct Winners {
  double* extreme;
  double* largest;
  double* smallest;
};

// Samples [from, to) one at a time.
void WinnersOneByOne(std::span<const BoundedDouble* const> inputs, int32_t j0, int32_t from, int32_t to,
                     const Winners& out) {
  for (int32_t i = from; i < to; ++i) {
    double extreme = 0;
    double extremeWinner = 0;
    double largest = inputs.front()[j0 + i].Snapped();
    double smallest = largest;
    double largestWinner = 1;
    double smallestWinner = 1;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const double s = inputs[k][j0 + i].Snapped();
      const auto winner = static_cast<double>(k + 1);
      if (std::fabs(s) > std::fabs(extreme) || s == extreme) {
        extreme = s;
        extremeWinner = winner;
      }
      if (s > largest) {
        largest = s;
        largestWinner = winner;
      }
      if (s < smallest) {
        smallest = s;
        smallestWinner = winner;
      }
    }
    out.extreme[i] = extremeWinner;
    out.largest[i] = largestWinner;
    out.smallest[i] = smallestWinner;
  }
}

#if defined(__SSE2__)
static_assert(sizeof(BoundedDouble) == 2 * sizeof(double), "a bounded number is its value and its bound");

// Two samples at a time in one register, with selects instead of branches: the same rules as
// WinnersOneByOne. A running winner is replaced by the larger of itself and (k + 1 where the new
// value wins, else 0), since k only grows.
void FindWinners(std::span<const BoundedDouble* const> inputs, int32_t j0, int32_t n, const Winners& out) {
  const __m128d zero = _mm_setzero_pd();
  const __m128d allButSign = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  const __m128d unit = _mm_set1_pd(BoundedDouble::ErrorUnit);
  // The snapped values of input k at samples i and i + 1.
  const auto snapped = [&](std::size_t k, int32_t i) {
    // Each element is its value followed by its bound.
    const auto* element = reinterpret_cast<const double*>(inputs[k] + j0 + i);
    const __m128d first = _mm_loadu_pd(element);
    const __m128d second = _mm_loadu_pd(element + 2);
    const __m128d value = _mm_unpacklo_pd(first, second);
    const __m128d bound = _mm_mul_pd(_mm_unpackhi_pd(first, second), unit);
    const __m128d toZero =
        _mm_or_pd(_mm_cmpeq_pd(value, zero), _mm_cmple_pd(_mm_and_pd(value, allButSign), bound));
    return _mm_andnot_pd(toZero, value);
  };
  int32_t i = 0;
  for (; i + 1 < n; i += 2) {
    __m128d extreme = zero;
    __m128d extremeWinner = zero;
    __m128d largest = snapped(0, i);
    __m128d smallest = largest;
    __m128d largestWinner = _mm_set1_pd(1);
    __m128d smallestWinner = largestWinner;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const __m128d s = snapped(k, i);
      const __m128d winner = _mm_set1_pd(static_cast<double>(k + 1));
      const __m128d replaces = _mm_or_pd(
          _mm_cmpgt_pd(_mm_and_pd(s, allButSign), _mm_and_pd(extreme, allButSign)), _mm_cmpeq_pd(s, extreme));
      extreme = _mm_or_pd(_mm_and_pd(replaces, s), _mm_andnot_pd(replaces, extreme));
      extremeWinner = _mm_max_pd(extremeWinner, _mm_and_pd(replaces, winner));
      // _mm_max_pd(s, c) is s > c ? s : c, which keeps c when either is NaN; so for the minimum.
      largestWinner = _mm_max_pd(largestWinner, _mm_and_pd(_mm_cmpgt_pd(s, largest), winner));
      largest = _mm_max_pd(s, largest);
      smallestWinner = _mm_max_pd(smallestWinner, _mm_and_pd(_mm_cmplt_pd(s, smallest), winner));
      smallest = _mm_min_pd(s, smallest);
    }
    _mm_storeu_pd(out.extreme + i, extremeWinner);
    _mm_storeu_pd(out.largest + i, largestWinner);
    _mm_storeu_pd(out.smallest + i, smallestWinner);
  }
  WinnersOneByOne(inputs, j0, i, n, out);
}
#else
void FindWinners(std::span<const BoundedDouble* const> inputs, int32_t j0, int32_t n, const Winners& out) {
  WinnersOneByOne(inputs, j0, 0, n, out);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The snapped values of four consecutive elements, in the order 0, 2, 1, 3 (the two unpacks
// below interleave them so).
__attribute__((target("avx2"))) inline __m256d SnappedWide(const BoundedDouble* elements) {
  const auto* element = reinterpret_cast<const double*>(elements);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d allButSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  const __m256d first = _mm256_loadu_pd(element);
  const __m256d second = _mm256_loadu_pd(element + 4);
  const __m256d value = _mm256_unpacklo_pd(first, second);
  const __m256d bound = _mm256_mul_pd(_mm256_unpackhi_pd(first, second), _mm256_set1_pd(BoundedDouble::ErrorUnit));
  const __m256d toZero = _mm256_or_pd(_mm256_cmp_pd(value, zero, _CMP_EQ_OQ),
                                      _mm256_cmp_pd(_mm256_and_pd(value, allButSign), bound, _CMP_LE_OQ));
  return _mm256_andnot_pd(toZero, value);
}

// Stores four winners back in sample order.
__attribute__((target("avx2"))) inline void StoreWide(double* to, __m256d winners) {
  _mm256_storeu_pd(to, _mm256_permute4x64_pd(winners, 0xD8));
}

// The same four samples at a time, where the processor has AVX2 (chosen at run time). The two
// unpacks leave the samples in the order 0, 2, 1, 3, which the stores put back.
__attribute__((target("avx2"))) void FindWinnersWide(std::span<const BoundedDouble* const> inputs, int32_t j0,
                                                      int32_t n, const Winners& out) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d allButSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  int32_t i = 0;
  for (; i + 3 < n; i += 4) {
    __m256d extreme = zero;
    __m256d extremeWinner = zero;
    __m256d largest = SnappedWide(inputs[0] + j0 + i);
    __m256d smallest = largest;
    __m256d largestWinner = _mm256_set1_pd(1);
    __m256d smallestWinner = largestWinner;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const __m256d s = SnappedWide(inputs[k] + j0 + i);
      const __m256d winner = _mm256_set1_pd(static_cast<double>(k + 1));
      const __m256d replaces =
          _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(s, allButSign), _mm256_and_pd(extreme, allButSign), _CMP_GT_OQ),
                       _mm256_cmp_pd(s, extreme, _CMP_EQ_OQ));
      extreme = _mm256_blendv_pd(extreme, s, replaces);
      extremeWinner = _mm256_max_pd(extremeWinner, _mm256_and_pd(replaces, winner));
      largestWinner = _mm256_max_pd(largestWinner, _mm256_and_pd(_mm256_cmp_pd(s, largest, _CMP_GT_OQ), winner));
      largest = _mm256_max_pd(s, largest);
      smallestWinner = _mm256_max_pd(smallestWinner, _mm256_and_pd(_mm256_cmp_pd(s, smallest, _CMP_LT_OQ), winner));
      smallest = _mm256_min_pd(s, smallest);
    }
    StoreWide(out.extreme + i, extremeWinner);
    StoreWide(out.largest + i, largestWinner);
    StoreWide(out.smallest + i, smallestWinner);
  }
  FindWinners(inputs, j0 + i, n - i, {out.extreme + i, out.largest + i, out.smallest + i});
}

bool HasWideRegisters() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
void FindWinnersWide(std::span<const BoundedDouble* const> inputs, int32_t j0, int32_t n, const Winners& out) {
  FindWinners(inputs, j0, n, out);
}
bool HasWideRegisters() { return false; }
#endif

// The three merges in one pass over the inputs, a block of samples at a time; each result is
// the winning input's own element (an extreme no input replaced is an exact zero, named as from
// the first input). `names` gives the source index written for input k.
void MergeAll(std::span<const BoundedDouble* const> inputs, std::span<const int> names, int32_t count,
              MergeTarget extreme, MergeTarget largest, MergeTarget smallest) {
  constexpr int32_t kBlock = 128;
  double extremeWinners[kBlock];
  double largestWinners[kBlock];
  double smallestWinners[kBlock];
  for (MergeTarget* t : {&extreme, &largest, &smallest}) {
    if (t->sources) t->sources->resize(static_cast<std::size_t>(count));
  }
  for (int32_t j0 = 0; j0 < count; j0 += kBlock) {
    const int32_t n = std::min(kBlock, count - j0);
    const Winners winners{extremeWinners, largestWinners, smallestWinners};
    if (HasWideRegisters()) {
      FindWinnersWide(inputs, j0, n, winners);
    } else {
      FindWinners(inputs, j0, n, winners);
    }
    const auto store = [&](MergeTarget& t, const double* winners) {
      for (int32_t i = 0; i < n; ++i) {
        const auto w = static_cast<std::size_t>(winners[i]);
        if (t.values) t.values[j0 + i] = w == 0 ? BoundedDouble{} : inputs[w - 1][j0 + i];
        if (t.sources) (*t.sources)[static_cast<std::size_t>(j0 + i)] = names[w == 0 ? 0 : w - 1];
      }
    };
    store(extreme, extremeWinners);
    store(largest, largestWinners);
    store(smallest, smallestWinners);
  }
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
