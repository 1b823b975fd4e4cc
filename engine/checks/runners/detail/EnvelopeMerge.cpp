#include "engine/checks/runners/detail/EnvelopeMerge.h"

#include <cmath>

#include "numeric/BoundedDouble.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ENVELOPE_MERGE_WIDE 1
#include <immintrin.h>
#endif

namespace engine::checks::detail {

namespace {

using numeric::BoundedDouble;

// Samples [from, to) one at a time. As the running extreme c is never NaN, its rule reads
// "|n| > |c|, or n == c": a tie of one sign replaces, one of opposite signs does not.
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

#ifdef ENVELOPE_MERGE_WIDE
static_assert(sizeof(BoundedDouble) == 2 * sizeof(double), "a bounded number is its value and its bound");

// ---- Four samples per instruction (AVX2) ----
// The same merges as the eight-sample path below, with compares into vectors and blends: the
// running snapped values go from input to input through max/min, which is shorter than a
// compare and a blend, and only the elements and names are blended.

#define ENVELOPE_TARGET_256 __attribute__((target("avx2"), always_inline)) inline

// A winner's name sits in both halves of each 64-bit lane, so that the blends of doubles move it.
struct Winner4 {
  __m256d snapped;
  __m256d value;
  __m256d bound;
  __m256d name;
};

// One input's four samples; the lanes hold samples 0, 2, 1, 3, the order of the in-lane unpacks.
struct Snapped4 {
  __m256d value;
  __m256d bound;
  __m256d s;
  __m256d magnitude;  // of s: zero where snapped
  __m256d name;
};

// Snapped: zero where |value| <= bound * unit (an ordered compare, so that NaN keeps its value;
// a zero value compares as zero, kept or not).
ENVELOPE_TARGET_256 Snapped4 Load4(const BoundedDouble* input, int32_t i, int name) {
  const auto* element = reinterpret_cast<const double*>(input + i);
  const __m256d first = _mm256_loadu_pd(element);
  const __m256d second = _mm256_loadu_pd(element + 4);
  const __m256d allButSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  Snapped4 n;
  n.value = _mm256_unpacklo_pd(first, second);
  n.bound = _mm256_unpackhi_pd(first, second);
  const __m256d toZero = _mm256_cmp_pd(_mm256_and_pd(n.value, allButSign),
                                       _mm256_mul_pd(n.bound, _mm256_set1_pd(BoundedDouble::ErrorUnit)), _CMP_LE_OQ);
  n.s = _mm256_andnot_pd(toZero, n.value);
  n.magnitude = _mm256_and_pd(n.s, allButSign);
  n.name = _mm256_castsi256_pd(_mm256_set1_epi32(name));
  return n;
}

ENVELOPE_TARGET_256 void Replace(Winner4& w, __m256d where, const Snapped4& n) {
  w.value = _mm256_blendv_pd(w.value, n.value, where);
  w.bound = _mm256_blendv_pd(w.bound, n.bound, where);
  w.name = _mm256_blendv_pd(w.name, n.name, where);
}

// Stores the four winning elements and their sources back in sample order.
ENVELOPE_TARGET_256 void Store(const Winner4& w, const MergeOutput& out, int32_t i) {
  auto* values = reinterpret_cast<double*>(out.values + i);
  _mm256_storeu_pd(values, _mm256_unpacklo_pd(w.value, w.bound));
  _mm256_storeu_pd(values + 4, _mm256_unpackhi_pd(w.value, w.bound));
  // Samples 0, 1, 2, 3 are in the low halves of lanes 0, 2, 1, 3.
  const __m256i order = _mm256_setr_epi32(0, 4, 2, 6, 0, 0, 0, 0);
  const __m256i names = _mm256_permutevar8x32_epi32(_mm256_castpd_si256(w.name), order);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out.sources + i), _mm256_castsi256_si128(names));
}

// The rules of MergeOneByOne, as MergeWide8 applies them. Returns the samples done.
__attribute__((target("avx2"))) int32_t MergeWide4(std::span<const BoundedDouble* const> inputs,
                                                   std::span<const int> names, int32_t count, const MergeOutputs& out) {
  int32_t i = 0;
  for (; i + 3 < count; i += 4) {
    // Input 0 starts the largest and the smallest, and replaces the zero extreme unless NaN.
    const Snapped4 n0 = Load4(inputs[0], i, names[0]);
    Winner4 largest{n0.s, n0.value, n0.bound, n0.name};
    Winner4 smallest = largest;
    const __m256d ordered = _mm256_cmp_pd(n0.s, n0.s, _CMP_ORD_Q);
    Winner4 extreme{_mm256_and_pd(ordered, n0.s), _mm256_and_pd(ordered, n0.value), _mm256_and_pd(ordered, n0.bound),
                    n0.name};
    __m256d extremeMagnitude = _mm256_and_pd(ordered, n0.magnitude);
    for (std::size_t k = 1; k < inputs.size(); ++k) {
      const Snapped4 n = Load4(inputs[k], i, names[k]);
      const __m256d farther = _mm256_cmp_pd(n.magnitude, extremeMagnitude, _CMP_GT_OQ);
      const __m256d replaces = _mm256_or_pd(farther, _mm256_cmp_pd(n.s, extreme.snapped, _CMP_EQ_OQ));
      extremeMagnitude = _mm256_max_pd(n.magnitude, extremeMagnitude);
      extreme.snapped = _mm256_blendv_pd(extreme.snapped, n.s, farther);
      Replace(extreme, replaces, n);
      const __m256d larger = _mm256_cmp_pd(n.s, largest.snapped, _CMP_GT_OQ);
      largest.snapped = _mm256_max_pd(n.s, largest.snapped);
      Replace(largest, larger, n);
      const __m256d smaller = _mm256_cmp_pd(n.s, smallest.snapped, _CMP_LT_OQ);
      smallest.snapped = _mm256_min_pd(n.s, smallest.snapped);
      Replace(smallest, smaller, n);
    }
    Store(extreme, out.extreme, i);
    Store(largest, out.largest, i);
    Store(smallest, out.smallest, i);
  }
  return i;
}

#undef ENVELOPE_TARGET_256

// ---- Eight samples per instruction (AVX-512) ----
// Compares write mask registers and winners are replaced by masked moves, so no register is
// copied. On the processors measured, a compare into a mask register and the masked move that
// reads it take about eight cycles, a max or min two; so the running largest, smallest and
// extreme magnitude go from input to input through max/min, the extreme's snapped value waits
// only for a compare with the previous magnitude, and only the winning elements and names wait
// for the compares with the running values.

#define ENVELOPE_TARGET_512 __attribute__((target("avx512f,avx512vl"), always_inline)) inline

// GCC 12's plain forms of unpack, max, min, permute and extract leave a register undefined on
// purpose and then warn about it; the forms with an all-lanes mask compile to the same instructions.
constexpr __mmask8 kAll8 = 0xFF;

// A winner's name sits in both halves of each 64-bit lane, so that the masks of eight samples
// move it as they move the values.
struct Winner8 {
  __m512d snapped;
  __m512d value;
  __m512d bound;
  __m512i name;
};

// One input's eight samples: the elements, the snapped values, and the magnitudes of the values
// where they are not snapped to zero (`keeps`).
struct Snapped8 {
  __m512d value;
  __m512d bound;
  __m512d s;
  __m512d magnitude;
  __mmask8 keeps;
  __m512i name;
};

// The three merges of eight samples so far.
struct Merges8 {
  Winner8 extreme;
  Winner8 largest;
  Winner8 smallest;
  __m512d extremeMagnitude;
};

// The lanes hold samples 0, 4, 1, 5, 2, 6, 3, 7: the in-lane unpacks of the two loads, which
// are shorter on the way to the compares than a two-register permute. Every merge works lane
// by lane, and the stores put the samples back in order.
ENVELOPE_TARGET_512 Snapped8 Load8(const BoundedDouble* input, int32_t i, int name) {
  const auto* element = reinterpret_cast<const double*>(input + i);
  const __m512d first = _mm512_loadu_pd(element);
  const __m512d second = _mm512_loadu_pd(element + 8);
  // Four groups ahead: with seven or more streams read side by side this measured faster than
  // the hardware prefetcher alone (a prefetch past the end is harmless).
  _mm_prefetch(reinterpret_cast<const char*>(element + 64), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(element + 72), _MM_HINT_T0);
  Snapped8 n;
  n.value = _mm512_maskz_unpacklo_pd(kAll8, first, second);
  n.bound = _mm512_maskz_unpackhi_pd(kAll8, first, second);
  n.magnitude =
      _mm512_castsi512_pd(_mm512_and_si512(_mm512_castpd_si512(n.value), _mm512_set1_epi64(0x7fffffffffffffffLL)));
  // Snapped is zero where |value| <= bound * unit, written as its negation so that NaN keeps
  // its value. A zero value needs no test of its own: kept or not, it compares as zero and is
  // never farther than the extreme.
  n.keeps =
      _mm512_cmp_pd_mask(n.magnitude, _mm512_mul_pd(n.bound, _mm512_set1_pd(BoundedDouble::ErrorUnit)), _CMP_NLE_UQ);
  n.s = _mm512_maskz_mov_pd(n.keeps, n.value);
  n.name = _mm512_set1_epi32(name);
  return n;
}

// Input 0 starts the largest and the smallest, and replaces the zero extreme unless NaN.
ENVELOPE_TARGET_512 Merges8 Start(const Snapped8& n0) {
  Merges8 m;
  m.largest = Winner8{n0.s, n0.value, n0.bound, n0.name};
  m.smallest = m.largest;
  const __mmask8 ordered = _mm512_cmp_pd_mask(n0.s, n0.s, _CMP_ORD_Q);
  m.extreme = Winner8{_mm512_maskz_mov_pd(ordered, n0.s), _mm512_maskz_mov_pd(ordered, n0.value),
                      _mm512_maskz_mov_pd(ordered, n0.bound), n0.name};
  m.extremeMagnitude = _mm512_maskz_mov_pd(ordered & n0.keeps, n0.magnitude);
  return m;
}

ENVELOPE_TARGET_512 void Replace(Winner8& w, __mmask8 where, const Snapped8& n) {
  w.value = _mm512_mask_mov_pd(w.value, where, n.value);
  w.bound = _mm512_mask_mov_pd(w.bound, where, n.bound);
  w.name = _mm512_mask_mov_epi64(w.name, where, n.name);
}

ENVELOPE_TARGET_512 void Merge(Merges8& m, const Snapped8& n) {
  // The extreme's snapped value changes only when a farther one comes (an equal one leaves it
  // as it is), so its magnitude is a running maximum; an equal value still takes the element and
  // the name. A NaN is neither farther (ordered compare) nor larger than the maximum.
  const __mmask8 farther = _mm512_mask_cmp_pd_mask(n.keeps, n.magnitude, m.extremeMagnitude, _CMP_GT_OQ);
  const __mmask8 replaces = farther | _mm512_cmp_pd_mask(n.s, m.extreme.snapped, _CMP_EQ_OQ);
  m.extremeMagnitude = _mm512_mask_max_pd(m.extremeMagnitude, n.keeps, n.magnitude, m.extremeMagnitude);
  m.extreme.snapped = _mm512_mask_mov_pd(m.extreme.snapped, farther, n.s);
  Replace(m.extreme, replaces, n);
  // max(a, b) and min(a, b) return b unless a is strictly larger (smaller), b also when either
  // is NaN: the strict rule with ties to the earlier, and a NaN of input 0 stays.
  const __mmask8 larger = _mm512_cmp_pd_mask(n.s, m.largest.snapped, _CMP_GT_OQ);
  m.largest.snapped = _mm512_maskz_max_pd(kAll8, n.s, m.largest.snapped);
  Replace(m.largest, larger, n);
  const __mmask8 smaller = _mm512_cmp_pd_mask(n.s, m.smallest.snapped, _CMP_LT_OQ);
  m.smallest.snapped = _mm512_maskz_min_pd(kAll8, n.s, m.smallest.snapped);
  Replace(m.smallest, smaller, n);
}

ENVELOPE_TARGET_512 void Store(const Winner8& w, const MergeOutput& out, int32_t i) {
  auto* values = reinterpret_cast<double*>(out.values + i);
  _mm512_storeu_pd(values, _mm512_maskz_unpacklo_pd(kAll8, w.value, w.bound));
  _mm512_storeu_pd(values + 8, _mm512_maskz_unpackhi_pd(kAll8, w.value, w.bound));
  // The low half of lanes 0, 2, 4, 6 (samples 0-3), then of lanes 1, 3, 5, 7 (samples 4-7).
  const __m512i order = _mm512_setr_epi32(0, 4, 8, 12, 2, 6, 10, 14, 0, 0, 0, 0, 0, 0, 0, 0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.sources + i),
                      _mm512_maskz_extracti64x4_epi64(0xF, _mm512_maskz_permutexvar_epi32(0xFFFF, order, w.name), 0));
}

__attribute__((target("avx512f,avx512vl"))) int32_t MergeWide8(std::span<const BoundedDouble* const> inputs,
                                                               std::span<const int> names, int32_t count,
                                                               const MergeOutputs& out) {
  int32_t i = 0;
  for (; i + 7 < count; i += 8) {
    Merges8 m = Start(Load8(inputs[0], i, names[0]));
    for (std::size_t k = 1; k < inputs.size(); ++k) Merge(m, Load8(inputs[k], i, names[k]));
    Store(m.extreme, out.extreme, i);
    Store(m.largest, out.largest, i);
    Store(m.smallest, out.smallest, i);
  }
  return i;
}

#undef ENVELOPE_TARGET_512
#endif

}  // namespace

bool Supports(MergePath path) {
#ifdef ENVELOPE_MERGE_WIDE
  static const bool wide4 = __builtin_cpu_supports("avx2");
  static const bool wide8 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  switch (path) {
    case MergePath::Portable:
      return true;
    case MergePath::Wide4:
      return wide4;
    case MergePath::Wide8:
      return wide8;
  }
  return false;
#else
  return path == MergePath::Portable;
#endif
}

MergePath WidestPath() {
  static const MergePath widest = Supports(MergePath::Wide8)   ? MergePath::Wide8
                                  : Supports(MergePath::Wide4) ? MergePath::Wide4
                                                               : MergePath::Portable;
  return widest;
}

void MergeSamples(MergePath path, std::span<const BoundedDouble* const> inputs, std::span<const int> names,
                  int32_t count, const MergeOutputs& out) {
  int32_t done = 0;
#ifdef ENVELOPE_MERGE_WIDE
  if (path == MergePath::Wide8) done = MergeWide8(inputs, names, count, out);
  if (path == MergePath::Wide4) done = MergeWide4(inputs, names, count, out);
#else
  (void)path;
#endif
  MergeOneByOne(inputs, names, done, count, out);
}

}  // namespace engine::checks::detail
