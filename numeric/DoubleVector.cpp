// The plain vector of doubles: construction, arithmetic, comparisons, reductions and shape.
#include "numeric/DoubleVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "geometry/values/ColorRgba.h"
#include "geometry/values/Vector2D.h"
#include "numeric/TransformMatrix.h"
#include "numeric/detail/DoubleHash.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Guard.h"

namespace numeric {

using services::DoubleText;

namespace {

// Start values for the running minimum and maximum in the reductions below. Both are finite, so a
// reduction over no components returns one of these rather than an infinity.
constexpr double kLargest = std::numeric_limits<double>::max();
// This is lowest() because min() of a double is the smallest positive normal number, which would
// beat every negative component.
constexpr double kMostNegative = std::numeric_limits<double>::lowest();

// A new vector of v's count, component i = op(v[i]).
template <class Op>
DoubleVector MapEach(const DoubleVector& v, Op op) {
  const int32_t n = v.Count();
  const double* pv = v.Data();
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(pv[i]);
  return result;
}

// A new vector of a's count, component i = op(a[i], b[i]); b must cover a.
template <class Op>
DoubleVector MapPairs(const DoubleVector& a, const DoubleVector& b, Op op) {
  // The count comes from the first operand alone, so with operands of different length their order
  // decides the length of the result.
  const int32_t n = a.Count();
  const double* pa = a.Data();
  const double* pb = b.DataCovering(n);
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(pa[i], pb[i]);
  return result;
}

// One truth value per component, from the same walk as MapEach.
template <class Op>
BoolVector MaskOf(const DoubleVector& v, Op op) {
  const int32_t n = v.Count();
  const double* pv = v.Data();
  BoolVector result(n);
  bool* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(pv[i]);
  return result;
}

}  // namespace

// --- Construction ---

DoubleVector DoubleVector::Create(int32_t n) { return DoubleVector(ZerosTag{}, n); }

DoubleVector DoubleVector::CreateXY(double x, double y) {
  DoubleVector result = DoubleVector::Create(2);
  double* out = result.Data();
  out[0] = x;
  out[1] = y;
  return result;
}

DoubleVector DoubleVector::CreateXYZ(double x, double y, double z) {
  DoubleVector result = DoubleVector::Create(3);
  double* out = result.Data();
  out[0] = x;
  out[1] = y;
  out[2] = z;
  return result;
}

// Mapping each component to itself puts the values into a vector newly made by Create, instead of
// relying on what the copy constructor does.
DoubleVector DoubleVector::InitCopy(const DoubleVector& other) {
  return MapEach(other, [](double c) { return c; });
}

DoubleVector DoubleVector::FromScalar(double x) {
  DoubleVector result = DoubleVector::Create(1);
  result.Data()[0] = x;
  return result;
}

DoubleVector DoubleVector::FromSequence(std::span<const double> values) {
  DoubleVector result = Create(static_cast<int32_t>(values.size()));
  std::copy(values.begin(), values.end(), result.Data());
  return result;
}

DoubleVector DoubleVector::FromSequence(std::initializer_list<double> values) {
  return FromSequence(std::span<const double>(values.begin(), values.size()));
}

// Calls f once per index, in rising order from 0. An empty f throws std::bad_function_call, though
// only when n is above 0.
DoubleVector DoubleVector::InitGenerated(int32_t n, const std::function<double(int32_t)>& f) {
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = f(i);
  return result;
}

// The generator takes no index, so its own state must advance between calls. The calls run in
// index order: a counter starting at 5 with n = 3 gives (5, 6, 7).
DoubleVector DoubleVector::Generate(const std::function<double()>& g, int32_t n) {
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = g();
  return result;
}

// Fixes the layout red, green, blue, alpha at indices 0 to 3. ToColor reads the same layout back,
// so the two must change together.
DoubleVector DoubleVector::FromColor(const geometry::ColorRgba& c) {
  DoubleVector result = DoubleVector::Create(4);
  double* out = result.Data();
  out[0] = c.R;
  out[1] = c.G;
  out[2] = c.B;
  out[3] = c.A;
  return result;
}

// Truncates toward zero and saturates at the limits: 2.9 gives 2, -2.9 gives -2 and 3e9 gives
// 2147483647. NaN and out-of-range values must be handled before the cast, because casting them to
// an integer is undefined behaviour.
int32_t DoubleVector::ToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// --- Component-wise arithmetic ---

DoubleVector operator+(const DoubleVector& a, const DoubleVector& b) {
  return MapPairs(a, b, [](double x, double y) { return x + y; });
}

DoubleVector operator-(const DoubleVector& a, const DoubleVector& b) {
  return MapPairs(a, b, [](double x, double y) { return x - y; });
}

DoubleVector operator*(const DoubleVector& a, const DoubleVector& b) {
  return MapPairs(a, b, [](double x, double y) { return x * y; });
}

DoubleVector operator/(const DoubleVector& a, const DoubleVector& b) {
  return MapPairs(a, b, [](double x, double y) { return x / y; });
}

DoubleVector DoubleVector::Pow(const DoubleVector& a, const DoubleVector& b) {
  return MapPairs(a, b, [](double x, double y) { return std::pow(x, y); });
}

DoubleVector DoubleVector::AddScaled(const DoubleVector& a, const DoubleVector& b, double s) {
  return MapPairs(a, b, [s](double x, double y) { return x + y * s; });
}

// Each component is x·s + y·t + c, computed in a single pass without intermediate vectors.
DoubleVector DoubleVector::Combine2(const DoubleVector& u, const DoubleVector& v, double s, double t, double c) {
  return MapPairs(u, v, [=](double x, double y) { return (x * s + y * t) + c; });
}

// The weighted terms are added from left to right and the constant c last. Floating-point addition
// is not associative, so regrouping the sum can change the last bits. The count comes from u, and
// v and w must cover it.
DoubleVector DoubleVector::Combine3(const DoubleVector& u, const DoubleVector& v, const DoubleVector& w, double s,
                                    double t, double r, double c) {
  const int32_t n = u.Count();
  const double* pu = u.Data();
  const double* pv = v.DataCovering(n);
  const double* pw = w.DataCovering(n);
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = ((pu[i] * s + pv[i] * t) + pw[i] * r) + c;
  return result;
}

// Combine3 with a fourth weighted vector. The additions keep the same left-to-right order, with c
// last.
DoubleVector DoubleVector::Combine4(const DoubleVector& u, const DoubleVector& v, const DoubleVector& w,
                                    const DoubleVector& z, double s, double t, double r, double q, double c) {
  const int32_t n = u.Count();
  const double* pu = u.Data();
  const double* pv = v.DataCovering(n);
  const double* pw = w.DataCovering(n);
  const double* pz = z.DataCovering(n);
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = (((pu[i] * s + pv[i] * t) + pw[i] * r) + pz[i] * q) + c;
  return result;
}

// Computes x + y·s·z per component. The scale is applied to y before z, which settles how the
// product rounds.
DoubleVector DoubleVector::AddProduct(const DoubleVector& x, const DoubleVector& y, const DoubleVector& z, double s) {
  const int32_t n = x.Count();
  const double* px = x.Data();
  const double* py = y.DataCovering(n);
  const double* pz = z.DataCovering(n);
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = px[i] + (py[i] * s) * pz[i];
  return result;
}

// Computes exp(s·a² + t·b²). No minus sign is added, so a bell that falls off needs negative s and
// t: a = 1, b = 2, s = -0.5 and t = -0.25 give exp(-0.5 - 1) = exp(-1.5).
DoubleVector DoubleVector::Gaussian(const DoubleVector& u, const DoubleVector& w, double s, double t) {
  return MapPairs(u, w, [=](double a, double b) { return std::exp(a * (a * s) + b * (b * t)); });
}

// Computes exp(-(p·u² + q·w²)) with weights per component. Here the minus sign is built in, unlike
// in Gaussian, so positive weights make the value fall off. The count is taken from u, not from
// the first argument p.
DoubleVector DoubleVector::GaussianWeighted(const DoubleVector& p, const DoubleVector& u, const DoubleVector& q,
                                            const DoubleVector& w) {
  const int32_t n = u.Count();
  const double* pp = p.DataCovering(n);
  const double* pu = u.Data();
  const double* pq = q.DataCovering(n);
  const double* pw = w.DataCovering(n);
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = std::exp(-(pu[i] * (pu[i] * pp[i])) - pw[i] * (pw[i] * pq[i]));
  return result;
}

// Weights the ends by 1 - t and t: 10 and 20 at t = 0.25 give 7.5 + 5 = 12.5. The parameter is not
// limited to 0..1, so values outside extrapolate beyond the ends.
DoubleVector DoubleVector::Lerp(const DoubleVector& a, const DoubleVector& b, double t) {
  return a.MultiplyScalar(1.0 - t) + b.MultiplyScalar(t);
}

double DoubleVector::Dot(const DoubleVector& a, const DoubleVector& b) { return (a * b).Sum(); }

// In this and the longer overloads the vectors are multiplied from left to right and x is applied
// last, to the finished product.
DoubleVector DoubleVector::ScaledProduct(const DoubleVector& a, const DoubleVector& b, double x) {
  return (a * b).MultiplyScalar(x);
}

DoubleVector DoubleVector::ScaledProduct(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                         double x) {
  return (a * b * c).MultiplyScalar(x);
}

DoubleVector DoubleVector::ScaledProduct(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                         const DoubleVector& d, double x) {
  return (a * b * c * d).MultiplyScalar(x);
}

DoubleVector DoubleVector::ScaledProduct(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                         const DoubleVector& d, const DoubleVector& e, double x) {
  return (a * b * c * d * e).MultiplyScalar(x);
}

// Sums the products first and multiplies by x once, so x is not rounded into each term. The longer
// overloads work the same way.
double DoubleVector::ScaledProductSum(const DoubleVector& a, const DoubleVector& b, double x) {
  return (a * b).Sum() * x;
}

double DoubleVector::ScaledProductSum(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c, double x) {
  return (a * b * c).Sum() * x;
}

double DoubleVector::ScaledProductSum(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                      const DoubleVector& d, double x) {
  return (a * b * c * d).Sum() * x;
}

double DoubleVector::ScaledProductSum(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c,
                                      const DoubleVector& d, const DoubleVector& e, double x) {
  return (a * b * c * d * e).Sum() * x;
}

DoubleVector DoubleVector::ScaledProductOf(std::span<const DoubleVector> vectors, double x) {
  // An empty list has no first vector to give a count, so -1 is passed to Create.
  // ScaledProductSumOf tests for that case before it calls this method.
  const int32_t n = vectors.empty() ? -1 : vectors.front().Count();
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  // Starting from x applies the scale first, whereas the ScaledProduct overloads apply it last.
  // The two can therefore differ in the last bits for the same input.
  for (int32_t i = 0; i < n; ++i) out[i] = x;
  for (const DoubleVector& v : vectors) {
    const double* pv = v.DataCovering(n);
    for (int32_t i = 0; i < n; ++i) out[i] = out[i] * pv[i];
  }
  return result;
}

double DoubleVector::ScaledProductSumOf(std::span<const DoubleVector> vectors, double x) {
  // Answers 0 for no vectors or no components before any product vector is made.
  if (vectors.empty() || vectors.front().Count() == 0) return 0.0;
  return ScaledProductOf(vectors, x).Sum();
}

// Keeps the length and puts 0 where the mask is false. The component is selected, not multiplied
// by 0, so a NaN or infinity under a false mask also becomes 0.
DoubleVector DoubleVector::Masked(const BoolVector& mask) const {
  const int32_t n = Count();
  const double* pv = Data();
  const bool* pm = mask.DataCovering(n);
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = pm[i] ? pv[i] : 0.0;
  return result;
}

// --- In place ---

DoubleVector DoubleVector::AddInPlace(const DoubleVector& b) {
  // Index i is read and written in the same step and no other index is touched, so passing the
  // vector itself as b is well defined and doubles every component.
  const int32_t n = Count();
  double* pv = Data();
  const double* pb = b.DataCovering(n);
  for (int32_t i = 0; i < n; ++i) pv[i] += pb[i];
  return *this;
}

// Passing the vector itself as b squares each component, for the same reason as in AddInPlace.
DoubleVector DoubleVector::MultiplyInPlace(const DoubleVector& b) {
  const int32_t n = Count();
  double* pv = Data();
  const double* pb = b.DataCovering(n);
  for (int32_t i = 0; i < n; ++i) pv[i] *= pb[i];
  return *this;
}

DoubleVector DoubleVector::ScaleInPlace(double x) {
  for (double& c : View()) c *= x;
  return *this;
}

DoubleVector DoubleVector::Fill(double x) {
  for (double& c : View()) c = x;
  return *this;
}

// --- With a scalar ---

DoubleVector DoubleVector::AddScalar(double x) const {
  return MapEach(*this, [x](double c) { return c + x; });
}
DoubleVector DoubleVector::SubtractScalar(double x) const {
  return MapEach(*this, [x](double c) { return c - x; });
}
// The scalar is on the left here: x = 10 turns a component 3 into 7, where SubtractScalar gives
// -7.
DoubleVector DoubleVector::ScalarMinus(double x) const {
  return MapEach(*this, [x](double c) { return x - c; });
}
DoubleVector DoubleVector::MultiplyScalar(double x) const {
  return MapEach(*this, [x](double c) { return c * x; });
}
DoubleVector DoubleVector::DivideScalar(double x) const {
  return MapEach(*this, [x](double c) { return c / x; });
}
// The scalar is the numerator. A zero component gives an infinity, or NaN when x is zero too, and
// nothing is thrown.
DoubleVector DoubleVector::ScalarDividedBy(double x) const {
  return MapEach(*this, [x](double c) { return x / c; });
}
// The scalar is the base and the component the exponent, the reverse of PowScalar: with x = 2, a
// component 3 becomes 2^3 = 8 here and 3^2 = 9 there.
DoubleVector DoubleVector::PowBase(double x) const {
  return MapEach(*this, [x](double c) { return std::pow(x, c); });
}
DoubleVector DoubleVector::PowScalar(double x) const {
  return MapEach(*this, [x](double c) { return std::pow(c, x); });
}
DoubleVector DoubleVector::MultiplyAdd(double a, double b) const {
  return MapEach(*this, [=](double c) { return c * a + b; });
}
// Mind the order of the coefficients: a belongs to v, b to v² and c is the constant. Quadratic(2,
// 3, 1) at v = 2 gives (4 + 1) + 12 = 17.
DoubleVector DoubleVector::Quadratic(double a, double b, double c) const {
  return MapEach(*this, [=](double v) { return (v * a + c) + v * (v * b); });
}
// Continues the order of Quadratic: a for v, b for v², c for v³ and d as the constant. Cubic(1, 2,
// 3, 4) at v = 2 gives (2 + 4) + 8 + 24 = 38.
DoubleVector DoubleVector::Cubic(double a, double b, double c, double d) const {
  return MapEach(*this, [=](double v) { return ((v * a + d) + v * (v * b)) + v * (v * (v * c)); });
}
// The lower bound is tested first, so with low = 5 and high = 1 a component 3 becomes 5 and 7
// becomes 1. NaN fails both tests and passes through.
DoubleVector DoubleVector::Clamp(double low, double high) const {
  return MapEach(*this, [=](double v) { return v < low ? low : (high < v ? high : v); });
}
// Calls f once per component in index order. An empty f throws std::bad_function_call as soon as
// there is a component to map.
DoubleVector DoubleVector::Map(const std::function<double(double)>& f) const { return MapEach(*this, f); }

// --- Single-argument functions ---

DoubleVector DoubleVector::Abs() const {
  return MapEach(*this, [](double c) { return std::fabs(c); });
}
DoubleVector DoubleVector::Squares() const {
  return MapEach(*this, [](double c) { return c * c; });
}
DoubleVector DoubleVector::Cubes() const {
  return MapEach(*this, [](double c) { return c * (c * c); });
}
DoubleVector DoubleVector::FourthPowers() const {
  return MapEach(*this, [](double c) { return c * (c * (c * c)); });
}
// Zero gives minus infinity and a negative component NaN. Neither throws.
DoubleVector DoubleVector::Log() const {
  return MapEach(*this, [](double c) { return std::log(c); });
}
DoubleVector DoubleVector::Exp() const {
  return MapEach(*this, [](double c) { return std::exp(c); });
}
DoubleVector DoubleVector::ExpNegative() const {
  return MapEach(*this, [](double c) { return std::exp(-c); });
}
DoubleVector DoubleVector::Atan() const {
  return MapEach(*this, [](double c) { return std::atan(c); });
}
DoubleVector DoubleVector::Ceiling() const {
  return MapEach(*this, [](double c) { return std::ceil(c); });
}
DoubleVector DoubleVector::Floor() const {
  return MapEach(*this, [](double c) { return std::floor(c); });
}
DoubleVector DoubleVector::Round() const {
  // nearbyint rounds in the current mode, which is round-half-to-even unless someone changed it.
  return MapEach(*this, [](double c) { return std::nearbyint(c); });
}

// --- Comparisons ---

BoolVector DoubleVector::GreaterThanMask(double x) const {
  return MaskOf(*this, [x](double c) { return c > x; });
}
BoolVector DoubleVector::LessThanMask(double x) const {
  return MaskOf(*this, [x](double c) { return c < x; });
}
BoolVector DoubleVector::GreaterOrEqualMask(double x) const {
  return MaskOf(*this, [x](double c) { return c >= x; });
}
BoolVector DoubleVector::LessOrEqualMask(double x) const {
  return MaskOf(*this, [x](double c) { return c <= x; });
}
// Exact comparison without a tolerance. 0.0 and -0.0 match, while NaN matches nothing, not even x
// = NaN.
BoolVector DoubleVector::EqualMask(double x) const {
  return MaskOf(*this, [x](double c) { return c == x; });
}
// The exact complement of EqualMask, so a NaN component is true here for every x. The ordered
// masks do not pair up like that: NaN is false in both LessThanMask and GreaterOrEqualMask.
BoolVector DoubleVector::NotEqualMask(double x) const {
  return MaskOf(*this, [x](double c) { return c != x; });
}

namespace {

// False at the first pair that `contradicts` accepts, else true.
template <class Contradiction>
bool NoPairContradicts(const DoubleVector& a, const DoubleVector& b, Contradiction contradicts) {
  // Only the first n pairs are looked at, with n from a. When a has no components nothing can
  // contradict, and the answer is true.
  const int32_t n = a.Count();
  const double* pa = a.Data();
  const double* pb = b.DataCovering(n);
  for (int32_t i = 0; i < n; ++i)
    if (contradicts(pa[i], pb[i])) return false;
  return true;
}

}  // namespace

// Searches for a pair with x <= y instead of demanding x > y. The two differ for NaN, which
// contradicts nothing: a pair holding a NaN counts as passing, here and in the three tests below.
bool DoubleVector::AllGreater(const DoubleVector& a, const DoubleVector& b) {
  return NoPairContradicts(a, b, [](double x, double y) { return x <= y; });
}
bool DoubleVector::AllLess(const DoubleVector& a, const DoubleVector& b) {
  return NoPairContradicts(a, b, [](double x, double y) { return x >= y; });
}
bool DoubleVector::AllGreaterOrEqual(const DoubleVector& a, const DoubleVector& b) {
  return NoPairContradicts(a, b, [](double x, double y) { return x < y; });
}
bool DoubleVector::AllLessOrEqual(const DoubleVector& a, const DoubleVector& b) {
  return NoPairContradicts(a, b, [](double x, double y) { return x > y; });
}

bool operator==(const DoubleVector& a, const DoubleVector& b) {
  // Absence is settled before any count is compared: two absent vectors are equal, and an absent
  // one never equals one that is present.
  if (a.IsAbsent() || b.IsAbsent()) return a.IsAbsent() && b.IsAbsent();
  const int32_t n = a.Count();
  if (n != b.Count()) return false;
  const double* pa = a.Data();
  const double* pb = b.Data();
  // Components compare exactly, and NaN differs from itself, so a vector that holds a NaN is not
  // equal even to its own copy.
  for (int32_t i = 0; i < n; ++i)
    if (pa[i] != pb[i]) return false;
  return true;
}

int32_t DoubleVector::GetHashCode() const {
  // Unsigned, so that the repeated multiplication by 31 wraps by definition, where signed overflow
  // would be undefined. The multiplication also makes the hash depend on the order of the
  // components.
  uint32_t h = 0;
  for (double c : View()) h = h * 31u + static_cast<uint32_t>(detail::HashDouble(c));
  return static_cast<int32_t>(h);
}

// Returns the first exact match, or -1 when there is none. A search for NaN always gives -1.
int32_t DoubleVector::IndexOf(double x) const {
  const auto& items = View();
  for (int32_t i = 0; i < items.Count(); ++i)
    if (items[i] == x) return i;
  return -1;
}

// --- Reductions ---

double DoubleVector::Sum() const {
  // Plain addition from left to right without compensation, so small terms can vanish beside large
  // ones: (1e16, 1, -1e16) sums to 0.
  double sum = 0.0;
  for (double c : View()) sum += c;
  return sum;
}

// The division is done in double, so a vector with no components gives 0/0 = NaN instead of an
// integer division fault.
double DoubleVector::Mean() const { return Sum() / Count(); }

// Squares are summed unscaled, so a component above about 1.3e154 makes the result infinite, and
// Length with it.
double DoubleVector::LengthSquared() const {
  double sum = 0.0;
  for (double c : View()) sum += c * c;
  return sum;
}

double DoubleVector::Length() const { return std::sqrt(LengthSquared()); }

// With no components the start value, the largest double, comes back. Callers that need to tell
// that case apart must look at the count.
double DoubleVector::Min() const {
  double m = kLargest;
  for (double c : View()) m = m < c ? m : c;
  return m;
}

double DoubleVector::Max() const {
  double m = kMostNegative;
  for (double c : View()) m = m > c ? m : c;
  return m;
}

// Returns the component with its sign, not its magnitude: (-5, 3) gives -5. The strict comparison
// keeps the first of equals, so (2, -2) gives 2. A NaN component never wins, and a vector of no
// components or only NaN gives NaN.
double DoubleVector::MaxAbs() const {
  // Starts below every magnitude, so that even a component 0 is taken as the first best.
  double best = kMostNegative;
  double result = std::numeric_limits<double>::quiet_NaN();
  for (double c : View()) {
    if (std::fabs(c) > best) {
      result = c;
      best = std::fabs(c);
    }
  }
  return result;
}

// Finds both ends in a single pass. With no components low stays above high and the count is 0,
// which marks the range as empty.
ValueRange DoubleVector::Range() const {
  double low = kLargest;
  double high = kMostNegative;
  for (double c : View()) {
    low = low < c ? low : c;
    high = high > c ? high : c;
  }
  return ValueRange{low, high, Count()};
}

// A NaN on either side gives NaN: x is tested for it explicitly, and a NaN in y fails x > y, which
// selects y. MinWith works the same way.
DoubleVector DoubleVector::MaxWith(const DoubleVector& b) const {
  return MapPairs(*this, b, [](double x, double y) { return std::isnan(x) || x > y ? x : y; });
}

DoubleVector DoubleVector::MinWith(const DoubleVector& b) const {
  return MapPairs(*this, b, [](double x, double y) { return std::isnan(x) || x < y ? x : y; });
}

// Picks by position and does not sort, so this is the median only for components already in order.
// Five components give index 2, and four give the mean of indices 1 and 2.
double DoubleVector::MiddleValue() const {
  const int32_t n = Count();
  const int32_t k = n / 2;
  if (n % 2 == 1) return Checked(k);
  return (Checked(int64_t{k} - 1) + Checked(k)) * 0.5;
}

// --- Geometry ---

DoubleVector DoubleVector::Normalize() const {
  const double length = std::sqrt(LengthSquared());
  // The guard may return instead of throwing. The division by zero below then still runs, and zero
  // components become NaN.
  if (length == 0.0) {
    services::Guard::Fail(services::Guard::Strict(),
                          "cannot normalise a vector of length " + DoubleText(length) + " (must differ from " +
                              DoubleText(0.0) + ")",
                          nullptr, 1, std::string("DoubleVector.Normalize"));
  }
  return DivideScalar(length);
}

DoubleVector DoubleVector::TryNormalize() const {
  // The same expression as the test in Normalize, so the guard there is not reached from here. A
  // vector of length zero gives a default-constructed vector instead.
  if (std::sqrt(LengthSquared()) == 0.0) return DoubleVector();
  return Normalize();
}

DoubleVector DoubleVector::NormalizeInPlace() {
  // The result is complete before the components are replaced, so a Normalize that throws leaves
  // this vector as it was.
  DoubleVector result = Normalize();
  SetItems(result.Items());
  return result;
}

DoubleVector DoubleVector::ClampLength(double max) const {
  const double length = Length();
  // Written as a negation so that a NaN length also returns the vector unscaled. For a length
  // above the limit, (3, 4) with max 2.5 is scaled by 2.5 / 5 = 0.5 to (1.5, 2).
  if (!(length > max)) return *this;
  return MultiplyScalar(max / length);
}

// A fourth component is accepted but ignored, and the result has three components in any case. The
// order of the operands sets the sign: (1, 0, 0) and (0, 1, 0) give (0, 0, 1), and swapped they
// give (0, 0, -1).
DoubleVector DoubleVector::Cross(const DoubleVector& a, const DoubleVector& b) {
  const int32_t na = a.Count();
  const int32_t nb = b.Count();
  if ((na != 3 && na != 4) || (nb != 3 && nb != 4)) {
    throw std::invalid_argument("a cross product needs two vectors of 3 or 4 components, not " + std::to_string(na) +
                                " and " + std::to_string(nb));
  }
  const double* x = a.Data();
  const double* y = b.Data();
  return CreateXYZ(x[1] * y[2] - y[1] * x[2], y[0] * x[2] - x[0] * y[2], x[0] * y[1] - y[0] * x[1]);
}

DoubleVector DoubleVector::CrossInPlace(DoubleVector& a, const DoubleVector& b) {
  // The whole product is computed before a is changed, as each of its components needs the old
  // values of two others.
  DoubleVector result = Cross(a, b);
  a.SetItems(result.Items());
  return result;
}

// The angle of the first two components from the x axis, in radians from -π to π. atan2 takes y
// first, hence index 1 before 0: (0, 1) gives π/2. Further components play no part.
double DoubleVector::Angle() const { return std::atan2(Checked(1), Checked(0)); }

// --- Shape and conversion ---

DoubleVector DoubleVector::To2D() const { return Count() == 2 ? *this : Resize(2); }

DoubleVector DoubleVector::To3D() const { return Count() == 3 ? *this : Resize(3); }

// Cuts from the end or pads with zeros: (1, 2) resized to 3 gives (1, 2, 0), and (1, 2, 3) resized
// to 2 gives (1, 2).
DoubleVector DoubleVector::Resize(int32_t m) const {
  DoubleVector result = Create(m);
  const int32_t copied = std::min(Count(), m);
  const double* pv = Data();
  double* out = result.Data();
  for (int32_t i = 0; i < copied; ++i) out[i] = pv[i];
  return result;
}

DoubleVector DoubleVector::Slice(int32_t start, int32_t count) const {
  DoubleVector result = DoubleVector::Create(count);
  double* out = result.Data();
  // The index is added in 64 bits, so a large start cannot overflow and wrap round to an index
  // that looks valid. Each index goes through Checked separately.
  for (int32_t i = 0; i < count; ++i) out[i] = Checked(int64_t{start} + i);
  return result;
}

// First and last component as a vector of two. For a single component both are the same value.
DoubleVector DoubleVector::Ends() const { return CreateXY(Checked(0), Checked(int64_t{Count()} - 1)); }

DoubleVector DoubleVector::Reverse() const {
  const int32_t n = Count();
  const double* pv = Data();
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = pv[n - 1 - i];
  return result;
}

DoubleVector DoubleVector::Concat(std::span<const DoubleVector> vectors) {
  // Counted in 64 bits so that the total cannot overflow before it is compared with the 32-bit
  // limit.
  int64_t total = 0;
  for (const DoubleVector& v : vectors) total += v.Count();
  if (total > std::numeric_limits<int32_t>::max()) throw std::length_error("concatenation too long");
  DoubleVector result = DoubleVector::Create(static_cast<int32_t>(total));
  double* out = result.Data();
  for (const DoubleVector& v : vectors)
    for (double c : v.View()) *out++ = c;
  return result;
}

geometry::Vector2D DoubleVector::ToVector2D() const { return geometry::Vector2D{Checked(0), Checked(1)}; }

DoubleVector::operator geometry::Vector2D() const { return ToVector2D(); }

namespace {

// Limits the value to 0..255 and drops the fraction: -3 gives 0, 254.9 gives 254 and 300 gives
// 255. NaN is caught first, as it would pass both limits and reach a cast that is undefined for
// it.
int32_t ColorChannel(double c) {
  if (std::isnan(c)) return 0;
  const double raised = c < 0.0 ? 0.0 : c;
  return static_cast<int32_t>(raised > 255.0 ? 255.0 : raised);
}

}  // namespace

geometry::ColorRgba DoubleVector::ToColor() const {
  // Index 3 goes first because the vector keeps alpha last, as FromColor writes it, while the
  // colour is constructed with alpha in front.
  return geometry::ColorRgba(ColorChannel(Checked(3)), ColorChannel(Checked(0)), ColorChannel(Checked(1)),
                             ColorChannel(Checked(2)));
}

double DoubleVector::ToScalar() const {
  if (Count() != 1) {
    throw std::invalid_argument("a scalar needs a vector of exactly one component, not " + std::to_string(Count()));
  }
  return Data()[0];
}

std::string DoubleVector::ToString() const {
  const auto& items = View();
  // Caps the text at ten components, so that it stays short however long the vector is.
  const int32_t shown = std::min(items.Count(), 10);
  std::string text = "(";
  for (int32_t i = 0; i < shown; ++i) {
    if (i > 0) text += ", ";
    text += DoubleText(items[i]);
  }
  text += items.Count() >= 10 ? ", ...)" : ")";
  return text;
}

// --- With a matrix ---

DoubleVector DoubleVector::Transform(const TransformMatrix& m) const {
  const int32_t n = Count();
  // The row product needs as many components as the matrix has rows.
  if (n == m.RowCount()) return TransformMatrix::Multiply(ToRowMatrix(), m).Row(0);
  // Reached only when the count differs from the row count. With four columns, two or three
  // components are treated as a point, and a 2D point is raised to z = 0 and comes back with three
  // components.
  if ((n == 2 || n == 3) && m.ColumnCount() == 4) {
    // TransformPoint overwrites the vector it is called on, so it works on a separate point and
    // this const method leaves its own components alone.
    DoubleVector point = n == 2 ? To3D() : Clone();
    point.TransformPoint(m);
    return point;
  }
  return services::Guard::FailDefault<DoubleVector>(
      services::Guard::Strict(),
      "cannot transform a vector of " + std::to_string(n) + " components by a matrix of " +
          std::to_string(m.RowCount()) + " rows and " + std::to_string(m.ColumnCount()) + " columns",
      std::string("DoubleVector.Transform"));
}

DoubleVector DoubleVector::TransformInverse(const TransformMatrix& m) const { return Transform(m.Inverse()); }

// Treats the first three components as a row vector times the matrix, with the translation in row
// 3. A translation row (10, 20, 30) under an identity turns (1, 2, 3) into (11, 22, 33). A fourth
// column is not used, so there is no perspective division. Components after the third stay as they
// are.
DoubleVector DoubleVector::TransformPoint(const TransformMatrix& m) {
  const double x = Checked(0);
  const double y = Checked(1);
  const double z = Checked(2);
  // Reports the first element a smaller matrix lacks.
  if (m.RowCount() < 4 || m.ColumnCount() < 3) (void)m.Element(3, 2);
  // The elements lie row by row, so the step from one row to the next is the actual column count,
  // which may be 3 or more.
  const int32_t columns = m.ColumnCount();
  const double* e = m.Elements().Data();
  auto at = [e, columns](int32_t r, int32_t c) { return e[r * columns + c]; };
  const double px = at(3, 0) + ((x * at(0, 0) + y * at(1, 0)) + z * at(2, 0));
  const double py = at(3, 1) + ((x * at(0, 1) + y * at(1, 1)) + z * at(2, 1));
  const double pz = at(3, 2) + ((x * at(0, 2) + y * at(1, 2)) + z * at(2, 2));
  double* pv = Data();
  pv[0] = px;
  pv[1] = py;
  pv[2] = pz;
  return *this;
}

// Moves both the vector and the origin as points and subtracts. The translation is in both and
// cancels, which leaves rotation and scale: under a pure shift by (10, 0, 0), (1, 2, 3) becomes
// (11, 2, 3), the origin (10, 0, 0), and the difference is (1, 2, 3) again.
DoubleVector DoubleVector::TransformDirection(const TransformMatrix& m) {
  DoubleVector origin = Zero3();
  origin.TransformPoint(m);
  // From here until SetItems this vector holds the moved point, translation included, and not yet
  // the direction.
  TransformPoint(m);
  DoubleVector result = *this - origin;
  SetItems(result.Items());
  return result;
}

TransformMatrix DoubleVector::ToRowMatrix() const { return TransformMatrix::RowMatrix(*this); }

TransformMatrix DoubleVector::ToColumnMatrix() const { return TransformMatrix::ColumnMatrix(*this); }

}  // namespace numeric
