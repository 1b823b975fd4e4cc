// A vector of error-bounded numbers: the coefficient store of the analysis polynomials and the
// rows of the elimination.
//
// Every element operation is the BoundedDouble operation applied element by element in the
// operand order and grouping written beside it (arguments come in the order of that formula), so results match the scalar rules bit for bit.
// The result length comes from the first vector operand; a shorter later operand is
// std::out_of_range at its first missing position, extra elements are ignored. The combinations
// (SumOfThree, LinearCombination, EvaluateCubic, ...) evaluate a formula over several vectors in
// one pass without intermediate vectors. Only operator+ and MultiplyScalar accept an absent
// vector; every other operation on one is a NullReferenceError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/VectorBase.h"

namespace numeric {

class BoolVector;
class BoundedMatrix;
class DoubleVector;

class BoundedVector : public VectorBase<BoundedDouble> {
 public:
  // An absent vector.
  BoundedVector() = default;
  // n elements (0, 0); std::length_error for a negative n.
  explicit BoundedVector(int32_t n) : VectorBase(n) {}
  // A vector over the given array, without copying.
  explicit BoundedVector(ItemArray<BoundedDouble> items) : VectorBase(std::move(items)) {}

  // --- Construction and shape ---
  // n elements that the caller writes before anyone reads them: a long vector's elements are
  // not zeroed first. std::length_error for a negative n.
  static BoundedVector ForOverwrite(int32_t n) { return BoundedVector(n, ForOverwriteTag{}); }
  static BoundedVector FromArray(ItemArray<BoundedDouble> items) { return BoundedVector(std::move(items)); }
  // n elements (0, 0) in the block's next body (see BodyBlock): n from 0 to six, else
  // std::length_error; std::out_of_range once the block's bodies are all taken.
  static BoundedVector FromBlock(BodyBlock& block, int32_t n) { return BoundedVector(block, n); }
  static BoundedVector FromValues(std::initializer_list<BoundedDouble> values);
  // One element BoundedDouble::FromDouble(v).
  static BoundedVector FromDouble(double v);
  // Element i = BoundedDouble::FromDouble(v[i]).
  static BoundedVector FromDoubles(std::span<const double> values);
  static BoundedVector FromDoubleVector(const DoubleVector& v);
  static BoundedVector FromPair(BoundedDouble s0, BoundedDouble s1);
  static BoundedVector FromTriple(BoundedDouble s0, BoundedDouble s1, BoundedDouble s2);
  // The mask's length: s where the mask is true, (0, 0) elsewhere.
  static BoundedVector MaskedVector(const BoolVector& mask, BoundedDouble s);
  static BoundedVector MaskedVector(BoundedDouble s, const BoolVector& mask) { return MaskedVector(mask, s); }
  static BoundedVector Copy(const BoundedVector& x);
  // count elements from start; std::out_of_range past the end.
  static BoundedVector Slice(const BoundedVector& x, int32_t start, int32_t count);
  static BoundedVector Concat(std::span<const BoundedVector> vectors);
  // Splits an ascending vector at ascending break values into breaks + 1 consecutive segments: a
  // value equal to an inner break starts the next segment, a value equal to the last break stays
  // in the segment before it.
  static std::vector<BoundedVector> SplitAt(const BoundedVector& x, std::span<const BoundedDouble> breaks);
  // In place: every element set to s; returns x.
  static BoundedVector Fill(BoundedVector x, BoundedDouble s);

  // --- Element-wise arithmetic ---
  // An absent operand gives the other operand itself.
  friend BoundedVector operator+(const BoundedVector& x, const BoundedVector& y);
  friend BoundedVector operator-(const BoundedVector& x, const BoundedVector& y);
  friend BoundedVector operator*(const BoundedVector& x, const BoundedVector& y);
  friend BoundedVector operator/(const BoundedVector& x, const BoundedVector& y);
  static BoundedVector AddScalar(const BoundedVector& x, BoundedDouble s);
  static BoundedVector SubtractScalar(const BoundedVector& x, BoundedDouble s);
  // s - x[i]
  static BoundedVector ScalarMinus(BoundedDouble s, const BoundedVector& x);
  // An absent vector gives an absent vector.
  static BoundedVector MultiplyScalar(const BoundedVector& x, BoundedDouble s);
  static BoundedVector DivideScalar(const BoundedVector& x, BoundedDouble s);
  // s / x[i]
  static BoundedVector ScalarDivide(BoundedDouble s, const BoundedVector& x);
  friend BoundedVector operator+(const BoundedVector& x, BoundedDouble s) { return AddScalar(x, s); }
  friend BoundedVector operator+(BoundedDouble s, const BoundedVector& x) { return AddScalar(x, s); }
  friend BoundedVector operator-(const BoundedVector& x, BoundedDouble s) { return SubtractScalar(x, s); }
  friend BoundedVector operator-(BoundedDouble s, const BoundedVector& x) { return ScalarMinus(s, x); }
  friend BoundedVector operator*(const BoundedVector& x, BoundedDouble s) { return MultiplyScalar(x, s); }
  friend BoundedVector operator*(BoundedDouble s, const BoundedVector& x) { return MultiplyScalar(x, s); }
  friend BoundedVector operator/(const BoundedVector& x, BoundedDouble s) { return DivideScalar(x, s); }
  friend BoundedVector operator/(BoundedDouble s, const BoundedVector& x) { return ScalarDivide(s, x); }
  [[nodiscard]] BoundedVector Abs() const;
  // x[i] * x[i]
  [[nodiscard]] BoundedVector Square() const;
  // (x[i] * x[i]) * x[i]
  [[nodiscard]] BoundedVector Cube() const;
  // (x[i] + y[i]) + z[i]
  static BoundedVector SumOfThree(const BoundedVector& x, const BoundedVector& y, const BoundedVector& z);
  // (s * x[i]) * y[i]
  static BoundedVector ScaledProduct(BoundedDouble s, const BoundedVector& x, const BoundedVector& y);
  // x[i] + ((s * y[i]) * z[i])
  static BoundedVector AddScaledProduct(const BoundedVector& x, BoundedDouble s, const BoundedVector& y,
                                        const BoundedVector& z);
  // (a * x[i]) + c
  static BoundedVector MultiplyAdd(BoundedDouble a, const BoundedVector& x, BoundedDouble c);
  // (x[i] * y[i]) + z[i]
  static BoundedVector FusedMultiplyAdd(const BoundedVector& x, const BoundedVector& y, const BoundedVector& z);
  // ((a * x[i]) + (c * y[i])) + e
  static BoundedVector LinearCombination(BoundedDouble a, const BoundedVector& x, BoundedDouble c,
                                         const BoundedVector& y, BoundedDouble e);
  // (((a * x[i]) + (c * y[i])) + (e * z[i])) + g
  static BoundedVector LinearCombination3(BoundedDouble a, const BoundedVector& x, BoundedDouble c,
                                          const BoundedVector& y, BoundedDouble e, const BoundedVector& z,
                                          BoundedDouble g);
  // ((((a * x[i]) + (c * y[i])) + (e * z[i])) + (g * w[i])) + k
  static BoundedVector LinearCombination4(BoundedDouble a, const BoundedVector& x, BoundedDouble c,
                                          const BoundedVector& y, BoundedDouble e, const BoundedVector& z,
                                          BoundedDouble g, const BoundedVector& w, BoundedDouble k);
  // a*t + b*t^2 + c with t = x[i]: ((a * t) + c) + ((b * t) * t)
  static BoundedVector EvaluateQuadratic(const BoundedVector& x, BoundedDouble a, BoundedDouble b, BoundedDouble c);
  // a*t + b*t^2 + c*t^3 + d: (((a * t) + d) + ((b * t) * t)) + (((c * t) * t) * t)
  static BoundedVector EvaluateCubic(const BoundedVector& x, BoundedDouble a, BoundedDouble b, BoundedDouble c,
                                     BoundedDouble d);
  // lower when x[i] < lower, else upper when x[i] > upper, else x[i] (compared as snapped values).
  [[nodiscard]] BoundedVector Clamp(BoundedDouble lower, BoundedDouble upper) const;
  // s where x[i] is >= 0 or zero within its bound, (0, 0) elsewhere.
  [[nodiscard]] BoundedVector StepNonNegative(BoundedDouble s) const;
  // x[i] where the mask is true, (0, 0) elsewhere.
  [[nodiscard]] BoundedVector Where(const BoolVector& mask) const;
  static BoundedVector Where(const BoolVector& mask, const BoundedVector& x) { return x.Where(mask); }

  // --- In place ---
  // x[i] = x[i] - (factor * y[i]) for i from start to the end.
  static void SubtractMultiple(BoundedVector& x, const BoundedVector& y, int32_t start, BoundedDouble factor);
  // Every x[i] = x[i] * factor; returns x.
  static BoundedVector ScaleInPlace(BoundedVector x, BoundedDouble factor);

  // --- Reductions ---
  // Running x[i] + sum from (0, 0): the error restarts wherever the sum is exactly 0.
  [[nodiscard]] BoundedDouble Sum() const;
  [[nodiscard]] BoundedDouble Norm() const;
  [[nodiscard]] BoundedVector Normalize() const;
  // The last of equal smallest (snapped) elements; BoundedDouble::MaxValue when empty.
  [[nodiscard]] BoundedDouble Min() const;
  // The last of equal largest elements; BoundedDouble::MinValue when empty.
  [[nodiscard]] BoundedDouble Max() const;
  // (Min, Max) in one pass.
  [[nodiscard]] BoundedVector MinMax() const;
  // The first element of largest snapped magnitude, with its sign and error; NaN when empty.
  [[nodiscard]] BoundedDouble MaxAbs() const;

  // --- Comparisons with a scalar (both sides snapped) ---
  [[nodiscard]] BoolVector GreaterThan(BoundedDouble s) const;
  [[nodiscard]] BoolVector LessThan(BoundedDouble s) const;
  [[nodiscard]] BoolVector GreaterOrEqual(BoundedDouble s) const;
  [[nodiscard]] BoolVector LessOrEqual(BoundedDouble s) const;
  // BoundedDouble equality: the difference lies within both bounds.
  [[nodiscard]] BoolVector EqualTo(BoundedDouble s) const;
  [[nodiscard]] BoolVector NotEqualTo(BoundedDouble s) const;

  // --- Differences over positions x and values y ---
  // x.Count - 1 slopes (y[i+1] - y[i]) / (x[i+1] - x[i]).
  static BoundedVector Slopes(const BoundedVector& x, const BoundedVector& y);
  // x.Count - 4 five-point slopes (y[i] + 8 (y[i+3] - y[i+1]) - y[i+4]) / (the same of x): for
  // evenly spaced x the central-difference derivative at x[i+2], exact for quartics.
  static BoundedVector FivePointSlopes(const BoundedVector& x, const BoundedVector& y);

  // --- Conversions, equality and text ---
  [[nodiscard]] DoubleVector ToDoubleVector() const;
  // The values with those inside their bound taken as 0.
  [[nodiscard]] DoubleVector ToSnappedDoubleVector() const;
  // A 1 x n matrix holding the elements.
  [[nodiscard]] BoundedMatrix ToRowMatrix() const;
  // Same Count and every pair equal by BoundedDouble equality; an absent vector equals only an
  // absent one.
  friend bool operator==(const BoundedVector& a, const BoundedVector& b);
  // h = h * 31 + element hash (wrapping); 0 for an empty vector. Like BoundedDouble's, this hash
  // cannot follow the tolerance equality, so there is no std::hash<BoundedVector>.
  [[nodiscard]] int32_t GetHashCode() const;
  // "[a ± e, ...]"; from 10 elements on only the first ten, followed by ", ...]".
  [[nodiscard]] std::string ToString() const;

 private:
  BoundedVector(int32_t n, ForOverwriteTag tag) : VectorBase(n, tag) {}
  BoundedVector(BodyBlock& block, int32_t n) : VectorBase(block, n) {}
};

}  // namespace numeric
