// The plain vector of doubles: points, offsets, sizes, colours being blended and sampled curves.
//
// Unless a function says otherwise: n is the Count of the vector it is called on (the left
// operand), a second vector must cover n components (std::out_of_range at its first missing
// position; extra components are ignored), and the result is a new vector of n components.
// Operations named ...InPlace, Fill, TransformPoint, TransformDirection and the setters change the
// vector itself. Arithmetic follows IEEE rules and never reports.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "numeric/BoolVector.h"
#include "numeric/ValueRange.h"
#include "numeric/VectorBase.h"

namespace numeric {

class TransformMatrix;
struct PolylineBuffer;

}  // namespace numeric

namespace geometry {
class ColorRgba;
struct Vector2D;
}  // namespace geometry

namespace numeric {

class DoubleVector : public VectorBase<double> {
 public:
  // An absent vector.
  DoubleVector() = default;
  // A vector over the given array, without copying.
  explicit DoubleVector(ItemArray<double> items) : VectorBase(std::move(items)) {}

  // --- Construction (std::length_error for a negative count) ---
  static DoubleVector Create(int32_t n);
  static DoubleVector Zero2() { return Create(2); }
  static DoubleVector Zero3() { return Create(3); }
  static DoubleVector Create2(double x, double y) { return CreateXY(x, y); }
  static DoubleVector CreateXY(double x, double y);
  static DoubleVector CreateXYZ(double x, double y, double z);
  static DoubleVector InitXY(double x, double y) { return CreateXY(x, y); }
  // A vector with no components.
  static DoubleVector InitEmpty() { return Create(0); }
  // Adopt the array (no copy).
  static DoubleVector InitFromArray(ItemArray<double> items) { return DoubleVector(std::move(items)); }
  static DoubleVector FromArray(ItemArray<double> items) { return DoubleVector(std::move(items)); }
  // A new vector that uses the other vector's array (no copy). Not a read of the other vector:
  // it may move the other's elements into a shared block (see Items).
  static DoubleVector InitShared(DoubleVector& other) { return DoubleVector(other.Items()); }
  static DoubleVector InitCopy(const DoubleVector& other);
  [[nodiscard]] DoubleVector Clone() const { return InitCopy(*this); }
  [[nodiscard]] DoubleVector ZerosLike() const { return Create(Count()); }
  static DoubleVector FromScalar(double x);
  static DoubleVector FromSequence(std::span<const double> values);
  static DoubleVector FromSequence(std::initializer_list<double> values);
  // Component i = f(i), called for i = 0 .. n-1 in order.
  static DoubleVector InitGenerated(int32_t n, const std::function<double(int32_t)>& f);
  // n values, g called n times in order.
  static DoubleVector Generate(const std::function<double()>& g, int32_t n);
  // (R, G, B, A) of the colour.
  static DoubleVector FromColor(const geometry::ColorRgba& c);
  static DoubleVector CreateFromColor(const geometry::ColorRgba& c) { return FromColor(c); }

  // --- Component views (std::out_of_range when the component does not exist) ---
  [[nodiscard]] double W() const { return Checked(3); }
  void SetW(double value) { Checked(3) = value; }
  // Truncated toward zero; NaN reads as 0 and values beyond the int32 range saturate.
  [[nodiscard]] int32_t IntX() const { return ToInt32(Checked(0)); }
  [[nodiscard]] int32_t IntY() const { return ToInt32(Checked(1)); }
  [[nodiscard]] int32_t IntZ() const { return ToInt32(Checked(2)); }
  void SetIntX(int32_t value) { Checked(0) = value; }
  void SetIntY(int32_t value) { Checked(1) = value; }
  void SetIntZ(int32_t value) { Checked(2) = value; }
  [[nodiscard]] float FloatX() const { return static_cast<float>(Checked(0)); }
  [[nodiscard]] float FloatY() const { return static_cast<float>(Checked(1)); }
  [[nodiscard]] float FloatZ() const { return static_cast<float>(Checked(2)); }
  void SetFloatX(float value) { Checked(0) = value; }
  void SetFloatY(float value) { Checked(1) = value; }
  void SetFloatZ(float value) { Checked(2) = value; }

  // --- Component-wise arithmetic with other vectors ---
  friend DoubleVector operator+(const DoubleVector& a, const DoubleVector& b);
  friend DoubleVector operator-(const DoubleVector& a, const DoubleVector& b);
  friend DoubleVector operator*(const DoubleVector& a, const DoubleVector& b);
  friend DoubleVector operator/(const DoubleVector& a, const DoubleVector& b);
  static DoubleVector Pow(const DoubleVector& a, const DoubleVector& b);
  // a[i] + b[i] * s
  static DoubleVector AddScaled(const DoubleVector& a, const DoubleVector& b, double s);
  // (u[i]*s + v[i]*t) + c
  static DoubleVector Combine2(const DoubleVector& u, const DoubleVector& v, double s, double t, double c);
  // ((u[i]*s + v[i]*t) + w[i]*r) + c
  static DoubleVector Combine3(const DoubleVector& u, const DoubleVector& v, const DoubleVector& w, double s, double t,
                               double r, double c);
  // (((u[i]*s + v[i]*t) + w[i]*r) + z[i]*q) + c
  static DoubleVector Combine4(const DoubleVector& u, const DoubleVector& v, const DoubleVector& w,
                               const DoubleVector& z, double s, double t, double r, double q, double c);
  // x[i] + (y[i]*s) * z[i]
  static DoubleVector AddProduct(const DoubleVector& x, const DoubleVector& y, const DoubleVector& z, double s);
  // exp(u[i]*(u[i]*s) + w[i]*(w[i]*t))
  static DoubleVector Gaussian(const DoubleVector& u, const DoubleVector& w, double s, double t);
  // exp(-(u[i]*(u[i]*p[i])) - w[i]*(w[i]*q[i])), n from u
  static DoubleVector GaussianWeighted(const DoubleVector& p, const DoubleVector& u, const DoubleVector& q,
                                       const DoubleVector& w);
  // a*(1 - t) + b*t
  static DoubleVector Lerp(const DoubleVector& a, const DoubleVector& b, double t);
  // Sum of the component-wise product.
  static double Dot(const DoubleVector& a, const DoubleVector& b);
  // The component-wise product (left to right), then the whole vector times x.
  static DoubleVector ScaledProduct(const DoubleVector& a, const DoubleVector& b, double x);
  static DoubleVector ScaledProduct(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c, double x);
  static DoubleVector ScaledProduct(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                    const DoubleVector& d, double x);
  static DoubleVector ScaledProduct(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                    const DoubleVector& d, const DoubleVector& e, double x);
  // The sum of those products, times x (0 * x when a is empty).
  static double ScaledProductSum(const DoubleVector& a, const DoubleVector& b, double x);
  static double ScaledProductSum(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c, double x);
  static double ScaledProductSum(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                 const DoubleVector& d, double x);
  static double ScaledProductSum(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                 const DoubleVector& d, const DoubleVector& e, double x);
  // Component i = ((x * first[i]) * second[i]) * ...; n from the first vector; an empty list is
  // std::length_error.
  static DoubleVector ScaledProductOf(std::span<const DoubleVector> vectors, double x);
  // The sum of those components; 0 for an empty list or an empty first vector.
  static double ScaledProductSumOf(std::span<const DoubleVector> vectors, double x);
  // a[i] where the mask is true, else 0; the mask must cover n entries.
  [[nodiscard]] DoubleVector Masked(const BoolVector& mask) const;
  static DoubleVector Masked(const BoolVector& mask, const DoubleVector& v) { return v.Masked(mask); }

  // --- In place; each returns this vector ---
  DoubleVector AddInPlace(const DoubleVector& b);
  DoubleVector MultiplyInPlace(const DoubleVector& b);
  DoubleVector ScaleInPlace(double x);
  DoubleVector Fill(double x);

  // --- With a scalar ---
  [[nodiscard]] DoubleVector AddScalar(double x) const;
  [[nodiscard]] DoubleVector SubtractScalar(double x) const;
  // x - v[i]
  [[nodiscard]] DoubleVector ScalarMinus(double x) const;
  [[nodiscard]] DoubleVector MultiplyScalar(double x) const;
  [[nodiscard]] DoubleVector DivideScalar(double x) const;
  // x / v[i]
  [[nodiscard]] DoubleVector ScalarDividedBy(double x) const;
  friend DoubleVector operator+(const DoubleVector& v, double x) { return v.AddScalar(x); }
  friend DoubleVector operator+(double x, const DoubleVector& v) { return v.AddScalar(x); }
  friend DoubleVector operator-(const DoubleVector& v, double x) { return v.SubtractScalar(x); }
  friend DoubleVector operator-(double x, const DoubleVector& v) { return v.ScalarMinus(x); }
  friend DoubleVector operator*(const DoubleVector& v, double x) { return v.MultiplyScalar(x); }
  friend DoubleVector operator*(double x, const DoubleVector& v) { return v.MultiplyScalar(x); }
  friend DoubleVector operator/(const DoubleVector& v, double x) { return v.DivideScalar(x); }
  friend DoubleVector operator/(double x, const DoubleVector& v) { return v.ScalarDividedBy(x); }
  // v[i] * -1
  friend DoubleVector operator-(const DoubleVector& v) { return v.MultiplyScalar(-1.0); }
  // pow(x, v[i])
  [[nodiscard]] DoubleVector PowBase(double x) const;
  // pow(v[i], x)
  [[nodiscard]] DoubleVector PowScalar(double x) const;
  // v[i]*a + b
  [[nodiscard]] DoubleVector MultiplyAdd(double a, double b) const;
  // (v[i]*a + c) + v[i]*(v[i]*b)
  [[nodiscard]] DoubleVector Quadratic(double a, double b, double c) const;
  // ((v[i]*a + d) + v[i]*(v[i]*b)) + v[i]*(v[i]*(v[i]*c))
  [[nodiscard]] DoubleVector Cubic(double a, double b, double c, double d) const;
  // low when v[i] < low, else high when high < v[i], else v[i]
  [[nodiscard]] DoubleVector Clamp(double low, double high) const;
  // f(v[i]), called in order.
  [[nodiscard]] DoubleVector Map(const std::function<double(double)>& f) const;

  // --- Single-argument functions ---
  [[nodiscard]] DoubleVector Abs() const;
  static DoubleVector Abs(const DoubleVector& v) { return v.Abs(); }
  [[nodiscard]] DoubleVector Squares() const;
  [[nodiscard]] DoubleVector Cubes() const;
  [[nodiscard]] DoubleVector FourthPowers() const;
  [[nodiscard]] DoubleVector Log() const;
  [[nodiscard]] DoubleVector Exp() const;
  [[nodiscard]] DoubleVector ExpNegative() const;
  [[nodiscard]] DoubleVector Atan() const;
  [[nodiscard]] DoubleVector Ceiling() const;
  [[nodiscard]] DoubleVector Floor() const;
  // Nearest integer, a half going to the even neighbour.
  [[nodiscard]] DoubleVector Round() const;
  [[nodiscard]] DoubleVector RoundComponents() const { return Round(); }

  // --- Comparisons (IEEE: a NaN component gives false, and true for NotEqualMask) ---
  [[nodiscard]] BoolVector GreaterThanMask(double x) const;
  [[nodiscard]] BoolVector LessThanMask(double x) const;
  [[nodiscard]] BoolVector GreaterOrEqualMask(double x) const;
  [[nodiscard]] BoolVector LessOrEqualMask(double x) const;
  [[nodiscard]] BoolVector EqualMask(double x) const;
  [[nodiscard]] BoolVector NotEqualMask(double x) const;
  friend BoolVector operator>(const DoubleVector& v, double x) { return v.GreaterThanMask(x); }
  friend BoolVector operator<(double x, const DoubleVector& v) { return v.GreaterThanMask(x); }
  friend BoolVector operator<(const DoubleVector& v, double x) { return v.LessThanMask(x); }
  friend BoolVector operator>(double x, const DoubleVector& v) { return v.LessThanMask(x); }
  friend BoolVector operator>=(const DoubleVector& v, double x) { return v.GreaterOrEqualMask(x); }
  friend BoolVector operator<=(double x, const DoubleVector& v) { return v.GreaterOrEqualMask(x); }
  friend BoolVector operator<=(const DoubleVector& v, double x) { return v.LessOrEqualMask(x); }
  friend BoolVector operator>=(double x, const DoubleVector& v) { return v.LessOrEqualMask(x); }
  // Whole-vector tests: only the stated contradiction ends the scan, so NaN pairs never fail it.
  static bool AllGreater(const DoubleVector& a, const DoubleVector& b);
  static bool AllLess(const DoubleVector& a, const DoubleVector& b);
  static bool AllGreaterOrEqual(const DoubleVector& a, const DoubleVector& b);
  static bool AllLessOrEqual(const DoubleVector& a, const DoubleVector& b);
  // Same Count and no i with a[i] != b[i]; an absent vector equals only an absent one.
  friend bool operator==(const DoubleVector& a, const DoubleVector& b);
  // h = h * 31 + hash(component) (wrapping); both zeros hash alike, every NaN like +infinity;
  // 0 for an empty vector, so equal vectors hash alike.
  [[nodiscard]] int32_t GetHashCode() const;
  // First i with v[i] == x, else -1.
  [[nodiscard]] int32_t IndexOf(double x) const;

  // --- Reductions ---
  [[nodiscard]] double Sum() const;
  // NaN for an empty vector.
  [[nodiscard]] double Mean() const;
  [[nodiscard]] double LengthSquared() const;
  [[nodiscard]] double Length() const;
  // Running minimum from the largest finite double (a NaN component resets it).
  [[nodiscard]] double Min() const;
  // Running maximum from the most negative finite double.
  [[nodiscard]] double Max() const;
  // The component of largest magnitude with its sign; the first of equal magnitudes; NaN when
  // empty or all NaN.
  [[nodiscard]] double MaxAbs() const;
  [[nodiscard]] ValueRange Range() const;
  // a[i] when a[i] is NaN or a[i] > b[i], else b[i]
  [[nodiscard]] DoubleVector MaxWith(const DoubleVector& b) const;
  // a[i] when a[i] is NaN or a[i] < b[i], else b[i]
  [[nodiscard]] DoubleVector MinWith(const DoubleVector& b) const;
  // The middle component in stored order (the mean of the two middle ones for an even count).
  [[nodiscard]] double MiddleValue() const;

  // --- Geometry ---
  // v / Length; a zero length is reported by the strict guard, which throws.
  [[nodiscard]] DoubleVector Normalize() const;
  // Absent when the length is exactly 0, else Normalize().
  [[nodiscard]] DoubleVector TryNormalize() const;
  // The normalised vector; this vector takes over its array.
  DoubleVector NormalizeInPlace();
  // This same vector when Length <= max (or either is NaN), else v * (max / Length).
  [[nodiscard]] DoubleVector ClampLength(double max) const;
  // 3-component a x b; both need 3 or 4 components (std::invalid_argument otherwise).
  static DoubleVector Cross(const DoubleVector& a, const DoubleVector& b);
  // The cross product; a takes over its array.
  static DoubleVector CrossInPlace(DoubleVector& a, const DoubleVector& b);
  // atan2(v[1], v[0]) in radians.
  [[nodiscard]] double Angle() const;

  // --- Shape and conversion ---
  // This same vector when it has 2 components, else its first two, padded with zeros.
  [[nodiscard]] DoubleVector To2D() const;
  // This same vector when it has 3 components, else its first three, padded with zeros.
  [[nodiscard]] DoubleVector To3D() const;
  // m components: the first min(n, m) copied, the rest 0.
  [[nodiscard]] DoubleVector Resize(int32_t m) const;
  // count components from start; std::out_of_range past the end.
  [[nodiscard]] DoubleVector Slice(int32_t start, int32_t count) const;
  // (v[0], v[n-1]); std::out_of_range when empty.
  [[nodiscard]] DoubleVector Ends() const;
  [[nodiscard]] DoubleVector Reverse() const;
  static DoubleVector Reverse(const DoubleVector& v) { return v.Reverse(); }
  static DoubleVector Concat(std::span<const DoubleVector> vectors);
  // i + n when i < 0, else i.
  static int32_t WrapIndex(int32_t i, int32_t n) { return i < 0 ? i + n : i; }
  // The point (v[0], v[1]); std::out_of_range below 2 components.
  [[nodiscard]] geometry::Vector2D ToVector2D() const;
  explicit operator geometry::Vector2D() const;
  // The colour of (R, G, B, A) = components 0..3, each held to 0..255 and truncated (NaN gives 0).
  [[nodiscard]] geometry::ColorRgba ToColor() const;
  // The only component; std::invalid_argument unless there is exactly one.
  [[nodiscard]] double ToScalar() const;
  // "(a, b, c)"; from 10 components on only the first ten, followed by ", ...)".
  [[nodiscard]] std::string ToString() const;

  // --- With a matrix ---
  // The product with m (see TransformMatrix for the row-vector convention): a vector of m's row
  // count gives the full row product; a 2- or 3-component vector and a 4-column transform give
  // the transformed point (3 components); anything else is reported by the strict guard.
  [[nodiscard]] DoubleVector Transform(const TransformMatrix& m) const;
  [[nodiscard]] DoubleVector TransformInverse(const TransformMatrix& m) const;
  // In place: components 0..2 transformed as a point (implicit w = 1); returns this vector.
  DoubleVector TransformPoint(const TransformMatrix& m);
  // Transformed as a direction (the translation removed); this vector takes over the result's
  // array. Needs exactly 3 components.
  DoubleVector TransformDirection(const TransformMatrix& m);
  [[nodiscard]] TransformMatrix ToRowMatrix() const;
  [[nodiscard]] TransformMatrix ToColumnMatrix() const;

  // --- Sampled curves: component i is the sample at index i ---
  // count values from a to b, each held inside [a, b]; count 1 gives NaN.
  static DoubleVector Linspace(int32_t count, double a, double b);
  // m samples spread over the whole curve: the first and last land on the first and last
  // sample; more samples interpolate linearly, fewer pick the nearest lower sample.
  [[nodiscard]] DoubleVector Resample(int32_t m) const;
  // The curve at fractional index t, linearly interpolated; held at the ends.
  [[nodiscard]] double ValueAt(double t) const;
  // Trapezoid integral over all samples at the given spacing.
  [[nodiscard]] double Integral(double step = 1.0) const;
  [[nodiscard]] double IntegralRange(int32_t first, int32_t last, double step) const;
  // n running trapezoid integrals (unit spacing), starting at 0.
  [[nodiscard]] DoubleVector CumulativeIntegral() const;
  // n + 1 running sums, starting at 0.
  [[nodiscard]] DoubleVector CumulativeSum() const;
  // n - 1 first differences.
  [[nodiscard]] DoubleVector Differences() const;
  // n - 1 values D(i) = (v[i] - v[i-1]) * 2 - D(i-1), D(0) = 0: undoes CumulativeIntegral of a
  // curve whose first sample is 0.
  [[nodiscard]] DoubleVector TrapezoidDerivative() const;
  [[nodiscard]] ValueRange TrapezoidDerivativeRange() const;
  // n - 1 slopes of b over a, n from a.
  static DoubleVector Slopes(const DoubleVector& a, const DoubleVector& b);
  static ValueRange SlopeRange(const DoubleVector& a, const DoubleVector& b);
  // Entry i: the centroid of the area from sample 0 to sample i, as a fraction of the whole length.
  [[nodiscard]] DoubleVector RunningCentroid() const;
  [[nodiscard]] double Centroid(double scale) const;
  // The centroid of the area between samples first and last, measured from first, in scale units
  // per sample step.
  [[nodiscard]] double CentroidRange(int32_t first, int32_t last, double scale) const;
  // Drops points that lie within tolerance (vertically) of the chord over their neighbours, at
  // most every second interior point per pass; the end points stay. The passes alternate
  // between the two caller-owned buffers, which must each hold the polyline's length; only the
  // two results are allocated. std::invalid_argument when x and y differ in length.
  static void SimplifyPolyline(const DoubleVector& x, const DoubleVector& y, DoubleVector& xResult,
                               DoubleVector& yResult, int32_t passes, PolylineBuffer& first, PolylineBuffer& second,
                               double tolerance);

 private:
  struct ZerosTag {};
  DoubleVector(ZerosTag, int32_t n) : VectorBase(n) {}

  static int32_t ToInt32(double value);
};

}  // namespace numeric

template <>
struct std::hash<numeric::DoubleVector> {
  std::size_t operator()(const numeric::DoubleVector& v) const { return static_cast<std::size_t>(v.GetHashCode()); }
};
