// A vector of error-bounded numbers.
#include "numeric/BoundedVector.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "numeric/BoolVector.h"
#include "numeric/BoundedMatrix.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

using Items = ItemArray<BoundedDouble>;

// The value compared by the ordering: 0 when it lies within its bound (or is NaN).
double OrderValue(BoundedDouble x) { return x.IsNonZero() ? x.Value() : 0.0; }

// Runs every one-operand operation in one pass. The result comes from ForOverwrite, so its
// elements may hold anything until written; the loop must therefore assign every i from 0 to n -
// 1, with no skipped positions.
template <class Op>
BoundedVector MapEach(const BoundedVector& x, Op op) {
  const int32_t n = x.Count();
  const BoundedDouble* px = x.Data();
  BoundedVector result = BoundedVector::ForOverwrite(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(px[i]);
  return result;
}

// x[i] * s for every i, written to out. On x86-64 copies for processors with AVX2 and with
// AVX-512 are chosen at load time: the same operations in the same order, without fused
// multiply-add (the build turns contraction off), so the same bits. Not under ThreadSanitizer: the
// load-time choice runs before the sanitizer's runtime is up, and its instrumented code crashes
// there.
#if defined(__x86_64__) && defined(__has_attribute) && !defined(__SANITIZE_THREAD__)
#if __has_attribute(target_clones)
#define NUMERIC_WIDE_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif
#ifndef NUMERIC_WIDE_VECTORS
#define NUMERIC_WIDE_VECTORS
#endif
NUMERIC_WIDE_VECTORS
void ScaleEach(const BoundedDouble* x, BoundedDouble s, BoundedDouble* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = x[i] * s;
}
#undef NUMERIC_WIDE_VECTORS

// The length is x's. DataCovering checks y once, before the result is allocated, which lets the
// loop use raw pointers without a test for each element. With three elements in x, a y of five has
// its last two ignored and a y of two throws.
template <class Op>
BoundedVector MapPairs(const BoundedVector& x, const BoundedVector& y, Op op) {
  const int32_t n = x.Count();
  const BoundedDouble* px = x.Data();
  const BoundedDouble* py = y.DataCovering(n);
  BoundedVector result = BoundedVector::ForOverwrite(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(px[i], py[i]);
  return result;
}

// Same contract as MapPairs with one more operand. y is checked before z, so when both are too
// short the exception is the one for y.
template <class Op>
BoundedVector MapTriples(const BoundedVector& x, const BoundedVector& y, const BoundedVector& z, Op op) {
  const int32_t n = x.Count();
  const BoundedDouble* px = x.Data();
  const BoundedDouble* py = y.DataCovering(n);
  const BoundedDouble* pz = z.DataCovering(n);
  BoundedVector result = BoundedVector::ForOverwrite(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(px[i], py[i], pz[i]);
  return result;
}

template <class Op>
BoolVector MaskOf(const BoundedVector& x, Op op) {
  const int32_t n = x.Count();
  const BoundedDouble* px = x.Data();
  BoolVector result(n);
  bool* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(px[i]);
  return result;
}

}  // namespace

// --- Construction and shape ---

BoundedVector BoundedVector::FromValues(std::initializer_list<BoundedDouble> values) {
  BoundedVector result(static_cast<int32_t>(values.size()));
  std::copy(values.begin(), values.end(), result.Data());
  return result;
}

BoundedVector BoundedVector::FromDouble(double v) { return FromValues({BoundedDouble::FromDouble(v)}); }

BoundedVector BoundedVector::FromDoubles(std::span<const double> values) {
  BoundedVector result = ForOverwrite(static_cast<int32_t>(values.size()));
  BoundedDouble* out = result.Data();
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = BoundedDouble::FromDouble(values[i]);
  return result;
}

// The span only views v's storage for the duration of the call; FromDoubles copies, so the result
// does not depend on v afterwards.
BoundedVector BoundedVector::FromDoubleVector(const DoubleVector& v) { return FromDoubles(std::span<const double>(v.Data(), static_cast<std::size_t>(v.Count()))); }

BoundedVector BoundedVector::FromPair(BoundedDouble s0, BoundedDouble s1) { return FromValues({s0, s1}); }

BoundedVector BoundedVector::FromTriple(BoundedDouble s0, BoundedDouble s1, BoundedDouble s2) {
  return FromValues({s0, s1, s2});
}

BoundedVector BoundedVector::MaskedVector(const BoolVector& mask, BoundedDouble s) {
  const int32_t n = mask.Count();
  const bool* pm = mask.Data();
  BoundedVector result(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = pm[i] ? s : BoundedDouble();
  return result;
}

// The identity operation through MapEach writes the elements to a new array, so a later Fill,
// ScaleInPlace or SubtractMultiple on the copy leaves x alone.
BoundedVector BoundedVector::Copy(const BoundedVector& x) {
  return MapEach(x, [](BoundedDouble e) { return e; });
}

BoundedVector BoundedVector::Slice(const BoundedVector& x, int32_t start, int32_t count) {
  BoundedVector result(count);
  BoundedDouble* out = result.Data();
  // The index is summed in 64 bits: start 2147483647 with i = 1 gives 2147483648, which Checked
  // rejects, where a 32-bit sum would overflow. With count 0 the loop does not run and start is
  // not checked, which is how SplitAt gets an empty segment that begins at n.
  for (int32_t i = 0; i < count; ++i) out[i] = x.Checked(int64_t{start} + i);
  return result;
}

BoundedVector BoundedVector::Concat(std::span<const BoundedVector> vectors) {
  // The total is kept in 64 bits so that the length test sees the true sum; the cast to int32_t
  // below is valid only after that test.
  int64_t total = 0;
  for (const BoundedVector& v : vectors) total += v.Count();
  if (total > std::numeric_limits<int32_t>::max()) throw std::length_error("concatenation too long");
  BoundedVector result = ForOverwrite(static_cast<int32_t>(total));
  BoundedDouble* out = result.Data();
  // copy_n returns the position after the last element it wrote, where the next vector continues.
  // The lengths add up to the size asked of ForOverwrite, so no element is left unwritten.
  for (const BoundedVector& v : vectors) out = std::copy_n(v.Data(), v.Count(), out);
  return result;
}

// Walks x with i and the breaks with j, noting in cuts[j] the index where segment j ends. For x =
// 1, 2, 3, 4, 5 without error and breaks 2, 4: the value 2 reaches the inner break, so cuts[0] =
// 1; 4 does not exceed the last break but 5 does, so cuts[1] = 4; the final cut stays 5. The
// segments are {1}, {2, 3, 4} and {5}.
std::vector<BoundedVector> BoundedVector::SplitAt(const BoundedVector& x, std::span<const BoundedDouble> breaks) {
  const auto m = static_cast<int32_t>(breaks.size());
  const int32_t n = x.Count();
  // Every cut starts as n, so a break that no element passes ends its segment at the end of x, and
  // the segments after it are empty.
  std::vector<int32_t> cuts(static_cast<std::size_t>(m) + 1, n);
  constexpr double kLargest = std::numeric_limits<double>::max();
  BoundedDouble current = m > 0 ? breaks[0] : BoundedDouble(kLargest, kLargest);
  int32_t i = 0;
  int32_t j = 0;
  while (i < n) {
    const BoundedDouble value = x.Checked(i);
    // The last break keeps a value equal to it; an inner break starts a segment with it.
    const bool passes = j == m - 1 ? value > current : value >= current;
    if (!passes) {
      ++i;
      continue;
    }
    // i stays where it is after a cut, because the same element may pass the next break too. For x
    // = 1, 9 and breaks 3, 5 both cuts are 1, giving {1}, {} and {9}.
    cuts[static_cast<std::size_t>(j)] = i;
    ++j;
    // This test must come before the next read: at j == m there is no break left in the span.
    if (j >= m) break;
    current = breaks[static_cast<std::size_t>(j)];
  }
  std::vector<BoundedVector> segments;
  segments.reserve(cuts.size());
  int32_t previous = 0;
  int64_t total = 0;
  for (int32_t cut : cuts) {
    // i only grows, so the cuts never decrease and the count passed to Slice is never negative.
    // Each segment is a copy with its own elements.
    segments.push_back(Slice(x, previous, cut - previous));
    total += cut - previous;
    previous = cut;
  }
  services::Guard::CountsEqual(services::Guard::Strict(), n, total, "the segments of a split must hold every element",
                               std::string("BoundedVector.SplitAt"));
  return segments;
}

// x is taken by value, yet the change is promised in place: this relies on a copied vector
// referring to the same elements as the caller's.
BoundedVector BoundedVector::Fill(BoundedVector x, BoundedDouble s) {
  for (BoundedDouble& e : x.View()) e = s;
  return x;
}

// --- Element-wise arithmetic ---

BoundedVector operator+(const BoundedVector& x, const BoundedVector& y) {
  // Absence is tested before MapPairs asks for a Count, which an absent vector cannot give. Two
  // absent operands return y, itself absent. An empty vector is not absent: an empty x plus a
  // longer y is empty, because x sets the length.
  if (x.IsAbsent()) return y;
  if (y.IsAbsent()) return x;
  return MapPairs(x, y, [](BoundedDouble a, BoundedDouble b) { return a + b; });
}
BoundedVector operator-(const BoundedVector& x, const BoundedVector& y) {
  return MapPairs(x, y, [](BoundedDouble a, BoundedDouble b) { return a - b; });
}
BoundedVector operator*(const BoundedVector& x, const BoundedVector& y) {
  return MapPairs(x, y, [](BoundedDouble a, BoundedDouble b) { return a * b; });
}
BoundedVector operator/(const BoundedVector& x, const BoundedVector& y) {
  return MapPairs(x, y, [](BoundedDouble a, BoundedDouble b) { return a / b; });
}

BoundedVector BoundedVector::AddScalar(const BoundedVector& x, BoundedDouble s) {
  return MapEach(x, [s](BoundedDouble e) { return e + s; });
}
BoundedVector BoundedVector::SubtractScalar(const BoundedVector& x, BoundedDouble s) {
  return MapEach(x, [s](BoundedDouble e) { return e - s; });
}
BoundedVector BoundedVector::ScalarMinus(BoundedDouble s, const BoundedVector& x) {
  return MapEach(x, [s](BoundedDouble e) { return s - e; });
}
BoundedVector BoundedVector::MultiplyScalar(const BoundedVector& x, BoundedDouble s) {
  // The absent case must leave before Count is called. The rest goes through ScaleEach instead of
  // MapEach so that the loop can use the wide-vector copies.
  if (x.IsAbsent()) return x;
  const int32_t n = x.Count();
  BoundedVector result = BoundedVector::ForOverwrite(n);
  ScaleEach(x.Data(), s, result.Data(), n);
  return result;
}
// Divides each element by s. Multiplying by a precomputed 1 / s would round twice and no longer
// match the scalar division bit for bit.
BoundedVector BoundedVector::DivideScalar(const BoundedVector& x, BoundedDouble s) {
  return MapEach(x, [s](BoundedDouble e) { return e / s; });
}
BoundedVector BoundedVector::ScalarDivide(BoundedDouble s, const BoundedVector& x) {
  return MapEach(x, [s](BoundedDouble e) { return s / e; });
}

BoundedVector BoundedVector::Abs() const {
  return MapEach(*this, [](BoundedDouble e) { return BoundedDouble::Abs(e); });
}
BoundedVector BoundedVector::Square() const {
  return MapEach(*this, [](BoundedDouble e) { return e * e; });
}
BoundedVector BoundedVector::Cube() const {
  return MapEach(*this, [](BoundedDouble e) { return (e * e) * e; });
}

// The grouping is part of the contract, since floating-point addition is not associative. In plain
// doubles (1e16 + -1e16) + 1 is 1, but 1e16 + (-1e16 + 1) is 0.
BoundedVector BoundedVector::SumOfThree(const BoundedVector& x, const BoundedVector& y, const BoundedVector& z) {
  return MapTriples(x, y, z, [](BoundedDouble a, BoundedDouble b, BoundedDouble c) { return (a + b) + c; });
}

BoundedVector BoundedVector::ScaledProduct(BoundedDouble s, const BoundedVector& x, const BoundedVector& y) {
  return MapPairs(x, y, [s](BoundedDouble a, BoundedDouble b) { return (s * a) * b; });
}

BoundedVector BoundedVector::AddScaledProduct(const BoundedVector& x, BoundedDouble s, const BoundedVector& y,
                                              const BoundedVector& z) {
  return MapTriples(x, y, z, [s](BoundedDouble a, BoundedDouble b, BoundedDouble c) { return a + ((s * b) * c); });
}

BoundedVector BoundedVector::MultiplyAdd(BoundedDouble a, const BoundedVector& x, BoundedDouble c) {
  return MapEach(x, [a, c](BoundedDouble e) { return (a * e) + c; });
}

// Despite the name, this is a product followed by a separate sum, each a BoundedDouble operation
// with its own rounding. A hardware fused instruction would change the bits.
BoundedVector BoundedVector::FusedMultiplyAdd(const BoundedVector& x, const BoundedVector& y, const BoundedVector& z) {
  return MapTriples(x, y, z, [](BoundedDouble a, BoundedDouble b, BoundedDouble c) { return (a * b) + c; });
}

BoundedVector BoundedVector::LinearCombination(BoundedDouble a, const BoundedVector& x, BoundedDouble c,
                                               const BoundedVector& y, BoundedDouble e) {
  return MapPairs(x, y, [=](BoundedDouble u, BoundedDouble v) { return ((a * u) + (c * v)) + e; });
}

BoundedVector BoundedVector::LinearCombination3(BoundedDouble a, const BoundedVector& x, BoundedDouble c,
                                                const BoundedVector& y, BoundedDouble e, const BoundedVector& z,
                                                BoundedDouble g) {
  return MapTriples(x, y, z,
                    [=](BoundedDouble u, BoundedDouble v, BoundedDouble w) { return (((a * u) + (c * v)) + (e * w)) + g; });
}

// The four-vector case has its own loop, as the helpers above stop at three. y, z and w are
// checked in that order before the result is created.
BoundedVector BoundedVector::LinearCombination4(BoundedDouble a, const BoundedVector& x, BoundedDouble c,
                                                const BoundedVector& y, BoundedDouble e, const BoundedVector& z,
                                                BoundedDouble g, const BoundedVector& w, BoundedDouble k) {
  const int32_t n = x.Count();
  const BoundedDouble* px = x.Data();
  const BoundedDouble* py = y.DataCovering(n);
  const BoundedDouble* pz = z.DataCovering(n);
  const BoundedDouble* pw = w.DataCovering(n);
  BoundedVector result(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = ((((a * px[i]) + (c * py[i])) + (e * pz[i])) + (g * pw[i])) + k;
  return result;
}

// Here b belongs to the square and c is the constant. With a = 2, b = 3, c = 1 and t = 2 the
// result is (4 + 1) + 12 = 17. Horner's form would round differently.
BoundedVector BoundedVector::EvaluateQuadratic(const BoundedVector& x, BoundedDouble a, BoundedDouble b,
                                               BoundedDouble c) {
  return MapEach(x, [=](BoundedDouble t) { return ((a * t) + c) + ((b * t) * t); });
}

// Unlike in EvaluateQuadratic, c is the coefficient of the cube and d the constant. With a = 1, b
// = 2, c = 3, d = 4 and t = 2 the result is ((2 + 4) + 8) + 24 = 38.
BoundedVector BoundedVector::EvaluateCubic(const BoundedVector& x, BoundedDouble a, BoundedDouble b, BoundedDouble c,
                                           BoundedDouble d) {
  return MapEach(x, [=](BoundedDouble t) { return (((a * t) + d) + ((b * t) * t)) + (((c * t) * t) * t); });
}

BoundedVector BoundedVector::Clamp(BoundedDouble lower, BoundedDouble upper) const {
  // lower is tested first, which matters only if the limits cross: with lower 5 and upper 3, an
  // element 4 becomes 5 and an element 6 becomes 3. A replaced element takes the limit's error as
  // well as its value.
  return MapEach(*this, [=](BoundedDouble e) { return e < lower ? lower : (e > upper ? upper : e); });
}

BoundedVector BoundedVector::StepNonNegative(BoundedDouble s) const {
  // The first test uses the raw value and the second admits negatives that lie within their bound:
  // -0.001 with bound 0.01 gives s, -0.5 with bound 0.01 gives (0, 0). The conditional applies to
  // the whole of the two joined tests.
  return MapEach(*this, [s](BoundedDouble e) { return e.Value() >= 0 || e.IsZero() ? s : BoundedDouble(); });
}

BoundedVector BoundedVector::Where(const BoolVector& mask) const {
  const int32_t n = Count();
  const BoundedDouble* px = Data();
  const bool* pm = mask.DataCovering(n);
  BoundedVector result(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = pm[i] ? px[i] : BoundedDouble();
  return result;
}

// --- In place ---

void BoundedVector::SubtractMultiple(BoundedVector& x, const BoundedVector& y, int32_t start, BoundedDouble factor) {
  const int32_t n = x.Count();
  // A negative start is handed to Checked only for its out-of-range exception. A start at or past
  // the end returns before y is looked at; otherwise y must cover all n positions, including those
  // before start.
  if (start < 0) (void)x.Checked(start);
  if (start >= n) return;
  BoundedDouble* px = x.Data();
  const BoundedDouble* py = y.DataCovering(n);
  // Each step reads and writes position i alone, so x and y may be the same vector. factor is a
  // by-value copy, so it stays fixed even when it was read from an element of x.
  for (int32_t i = start; i < n; ++i) px[i] = px[i] - (factor * py[i]);
}

BoundedVector BoundedVector::ScaleInPlace(BoundedVector x, BoundedDouble factor) {
  for (BoundedDouble& e : x.View()) e = e * factor;
  return x;
}

// --- Reductions ---

BoundedDouble BoundedVector::Sum() const {
  BoundedDouble sum;
  // The element is the left operand and the running sum the right; keep this order and the
  // front-to-back walk, as both can affect the resulting bits and error.
  for (BoundedDouble e : View()) sum = e + sum;
  return sum;
}

// The elements 3, 4 give 9 + 16 = 25 and then 5. An empty vector takes the root of (0, 0).
BoundedDouble BoundedVector::Norm() const { return BoundedDouble::Sqrt(Square().Sum()); }

BoundedVector BoundedVector::Normalize() const { return DivideScalar(*this, Norm()); }

BoundedDouble BoundedVector::Min() const {
  BoundedDouble acc = BoundedDouble::MaxValue;
  // On a tie the conditional picks e, so the later element wins. This is visible in the result
  // because elements that compare equal, such as two different values within their bounds, can
  // carry different values and errors.
  for (BoundedDouble e : View()) acc = acc < e ? acc : e;
  return acc;
}

BoundedDouble BoundedVector::Max() const {
  BoundedDouble acc = BoundedDouble::MinValue;
  for (BoundedDouble e : View()) acc = acc > e ? acc : e;
  return acc;
}

// Uses the same tie rule as Min and Max. An empty vector still gives two elements, (MaxValue,
// MinValue), with the low one above the high one.
BoundedVector BoundedVector::MinMax() const {
  BoundedDouble low = BoundedDouble::MaxValue;
  BoundedDouble high = BoundedDouble::MinValue;
  for (BoundedDouble e : View()) {
    low = low < e ? low : e;
    high = high > e ? high : e;
  }
  return FromPair(low, high);
}

BoundedDouble BoundedVector::MaxAbs() const {
  BoundedDouble result = BoundedDouble::NaN;
  double best = -1.0;  // below every snapped magnitude, so the first element is taken
  for (BoundedDouble e : View()) {
    const double magnitude = OrderValue(BoundedDouble::Abs(e));
    // The strict comparison keeps the first of equal magnitudes. For 0.001 with bound 0.01, then
    // -3 and 3 without error, the magnitudes are 0, 3, 3 and the result is -3.
    if (magnitude > best) {
      best = magnitude;
      result = e;
    }
  }
  return result;
}

// --- Comparisons ---

BoolVector BoundedVector::GreaterThan(BoundedDouble s) const {
  return MaskOf(*this, [s](BoundedDouble e) { return e > s; });
}
BoolVector BoundedVector::LessThan(BoundedDouble s) const {
  return MaskOf(*this, [s](BoundedDouble e) { return e < s; });
}
BoolVector BoundedVector::GreaterOrEqual(BoundedDouble s) const {
  return MaskOf(*this, [s](BoundedDouble e) { return e >= s; });
}
BoolVector BoundedVector::LessOrEqual(BoundedDouble s) const {
  return MaskOf(*this, [s](BoundedDouble e) { return e <= s; });
}
BoolVector BoundedVector::EqualTo(BoundedDouble s) const {
  return MaskOf(*this, [s](BoundedDouble e) { return e == s; });
}
// Inverting the EqualTo mask makes each position true in exactly one of the two results.
BoolVector BoundedVector::NotEqualTo(BoundedDouble s) const { return EqualTo(s).Not(); }

// --- Differences ---

BoundedVector BoundedVector::Slopes(const BoundedVector& x, const BoundedVector& y) {
  const int32_t n = x.Count();
  // A single position gives an empty result, while an empty x asks for -1 elements and throws
  // std::length_error. For x = 0, 2, 5 and y = 1, 5, 14 the slopes are 4 / 2 = 2 and 9 / 3 = 3.
  BoundedVector result(n - 1);
  const BoundedDouble* px = x.Data();
  const BoundedDouble* py = y.DataCovering(n);
  BoundedDouble* out = result.Data();
  for (int32_t i = 0; i + 1 < n; ++i) out[i] = (py[i + 1] - py[i]) / (px[i + 1] - px[i]);
  return result;
}

BoundedVector BoundedVector::FivePointSlopes(const BoundedVector& x, const BoundedVector& y) {
  const int32_t n = x.Count();
  // Four positions give an empty result, fewer throw std::length_error. Element i belongs to x[i +
  // 2], so the first two and last two positions have no slope.
  BoundedVector result(n - 4);
  const BoundedDouble* px = x.Data();
  const BoundedDouble* py = y.DataCovering(n);
  BoundedDouble* out = result.Data();
  const BoundedDouble eight(8);
  for (int32_t i = 0; i + 4 < n; ++i) {
    const BoundedDouble numerator = (py[i] + (eight * (py[i + 3] - py[i + 1]))) - py[i + 4];
    // For spacing h this comes to 16h - 4h = 12h, the usual divisor of the five-point formula.
    // With x = 0, 1, 2, 3, 4 and y = x squared, the numerator is 0 + 8 * (9 - 1) - 16 = 48 and 48
    // / 12 = 4, the derivative at 2.
    const BoundedDouble denominator = (px[i] + (eight * (px[i + 3] - px[i + 1]))) - px[i + 4];
    out[i] = numerator / denominator;
  }
  return result;
}

// --- Conversions, equality and text ---

DoubleVector BoundedVector::ToDoubleVector() const {
  const int32_t n = Count();
  const BoundedDouble* px = Data();
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  // Only the raw value is kept and the bound is dropped: 0.001 with bound 0.01 stays 0.001 here
  // but becomes 0 in ToSnappedDoubleVector.
  for (int32_t i = 0; i < n; ++i) out[i] = px[i].Value();
  return result;
}

DoubleVector BoundedVector::ToSnappedDoubleVector() const {
  const int32_t n = Count();
  const BoundedDouble* px = Data();
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = OrderValue(px[i]);
  return result;
}

BoundedMatrix BoundedVector::ToRowMatrix() const {
  const int32_t n = Count();
  BoundedMatrix result(1, n);
  const BoundedDouble* px = Data();
  for (int32_t j = 0; j < n; ++j) result(0, j) = px[j];
  return result;
}

bool operator==(const BoundedVector& a, const BoundedVector& b) {
  // Absence is settled first because Count and Data need a present vector. The element equality is
  // a tolerance test, so this relation is not transitive: a == b and b == c do not imply a == c.
  if (a.IsAbsent() || b.IsAbsent()) return a.IsAbsent() && b.IsAbsent();
  const int32_t n = a.Count();
  if (n != b.Count()) return false;
  const BoundedDouble* pa = a.Data();
  const BoundedDouble* pb = b.Data();
  for (int32_t i = 0; i < n; ++i)
    if (!(pa[i] == pb[i])) return false;
  return true;
}

int32_t BoundedVector::GetHashCode() const {
  uint32_t h = 0;
  // The arithmetic is unsigned so that overflow wraps, where signed overflow would be undefined.
  // The order counts: element hashes 1, 2 give 33, and 2, 1 give 63.
  for (BoundedDouble e : View()) h = h * 31u + static_cast<uint32_t>(e.GetHashCode());
  return static_cast<int32_t>(h);
}

std::string BoundedVector::ToString() const {
  const auto& items = View();
  const int32_t shown = std::min(items.Count(), 10);
  std::string text = "[";
  for (int32_t i = 0; i < shown; ++i) {
    if (i > 0) text += ", ";
    text += items[i].ToString();
  }
  // The ellipsis depends on the count reaching ten, not on elements being left out: nine elements
  // end in "]", while exactly ten are all printed and still followed by ", ...]". An empty vector
  // gives "[]".
  text += items.Count() >= 10 ? ", ...]" : "]";
  return text;
}

}  // namespace numeric
