// BoundedDouble: a double together with a bound on how far it may lie from the exact result.
//
// Every engineering computation runs in this type, so it is a plain pair of doubles whose
// operations all inline. The order of the floating-point operations in each rule is part of
// the rule (other code repeats these formulas and must produce the same bits), so keep the
// expressions as written. Arithmetic never fails: division by zero, overflow and NaN follow
// IEEE-754 and the bound follows by the same formulas.
//
// Only integers convert implicitly (exactly, with error 0). A double must say how it is meant:
// FromDouble (one error unit of relative bound) or Exact (error 0), so that a decimal constant
// cannot slip in as exact by accident.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

namespace numeric {

class BoundedDouble {
 public:
  // The unit of Error(): the absolute bound is Error() * ErrorUnit.
  static constexpr double ErrorUnit = 2e-15;

  // Start values of extreme-value searches, and the NaN number; all carry error 0.
  static const BoundedDouble MinValue;
  static const BoundedDouble MaxValue;
  static const BoundedDouble NaN;

  // The exact zero.
  constexpr BoundedDouble() = default;

  // (value, error); a value that compares equal to zero always carries error 0.
  constexpr BoundedDouble(double value, double error) : value_(value), error_(value == 0 ? 0.0 : error) {}

  // Any integer converts exactly (64-bit integers beyond 2^53 round to the nearest double).
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr BoundedDouble(I n) : value_(static_cast<double>(n)) {}  // NOLINT: implicit by design

  // A floating-point value must go through FromDouble or Exact.
  template <std::floating_point F>
  BoundedDouble(F) = delete;

  // A computed double: error one unit relative to the value (zero stays exact).
  [[nodiscard]] static constexpr BoundedDouble FromDouble(double v) { return {v, v < 0 ? -v : v}; }
  // Second entry point with the identical rule.
  [[nodiscard]] static constexpr BoundedDouble FromDoubleAlt(double v) { return FromDouble(v); }
  // A double taken as exact.
  [[nodiscard]] static constexpr BoundedDouble Exact(double v) { return {v, 0.0}; }

  [[nodiscard]] constexpr double Value() const { return value_; }
  // The bound in units of ErrorUnit.
  [[nodiscard]] constexpr double Error() const { return error_; }
  [[nodiscard]] constexpr double AbsoluteBound() const { return error_ * ErrorUnit; }

  // The value, or 0 when it lies within its own bound; NaN stays NaN.
  [[nodiscard]] double Snapped() const {
    if (value_ == 0 || std::fabs(value_) <= error_ * ErrorUnit) return 0.0;
    return value_;
  }
  // True when the value lies within its bound of zero (false for NaN).
  [[nodiscard]] bool IsZero() const { return value_ == 0 || std::fabs(value_) <= error_ * ErrorUnit; }
  // True when the value lies outside its bound of zero (false for NaN as well).
  [[nodiscard]] bool IsNonZero() const { return value_ != 0 && std::fabs(value_) > error_ * ErrorUnit; }
  // A non-zero value that lies within its bound.
  [[nodiscard]] bool IsNegligible() const { return value_ != 0 && std::fabs(value_) <= error_ * ErrorUnit; }

  [[nodiscard]] static BoundedDouble Abs(BoundedDouble a) { return {std::fabs(a.value_), a.error_}; }

  friend constexpr BoundedDouble operator+(BoundedDouble a) { return {a.value_, a.error_}; }
  friend constexpr BoundedDouble operator-(BoundedDouble a) { return {-a.value_, a.error_}; }

  friend constexpr BoundedDouble operator+(BoundedDouble a, BoundedDouble b) {
    return {a.value_ + b.value_, a.error_ + b.error_};
  }
  friend constexpr BoundedDouble operator-(BoundedDouble a, BoundedDouble b) {
    return {a.value_ - b.value_, a.error_ + b.error_};
  }
  // |va|·Eb + |vb|·Ea + Ea·Eb, in units.
  friend BoundedDouble operator*(BoundedDouble a, BoundedDouble b) {
    return {a.value_ * b.value_,
            ((a.error_ * ErrorUnit) * b.error_) + (std::fabs(a.error_ * b.value_) + std::fabs(a.value_ * b.error_))};
  }
  // The numerator's error scaled by the divisor; the divisor's error by re-evaluating the
  // quotient at both ends of the divisor's interval.
  friend BoundedDouble operator/(BoundedDouble a, BoundedDouble b) {
    const double q = a.value_ / b.value_;
    const double c = b.error_ * ErrorUnit;
    const double d1 = std::fabs(q - a.value_ / (c + b.value_));
    const double d2 = std::fabs(q - a.value_ / (b.value_ - c));
    return {q, a.error_ / std::fabs(b.value_) + LargerOrNaN(d1, d2) / ErrorUnit};
  }

  // n × a, with n taken as the exact number (n, 0).
  [[nodiscard]] static BoundedDouble MultiplyByInt(int n, BoundedDouble a) { return BoundedDouble(n) * a; }

  // f(va), with the error found by evaluating f at both ends of the argument's bound. No term
  // for the inaccuracy of f itself: a function of an exact argument is exact.
  template <class F>
  [[nodiscard]] static BoundedDouble Apply(F f, BoundedDouble a) {
    const double y = f(a.value_);
    const double b = a.error_ * ErrorUnit;
    const double y1 = f(a.value_ - b);
    const double y2 = f(a.value_ + b);
    return {y, LargerOrNaN(std::fabs(y - y1), std::fabs(y - y2)) / ErrorUnit};
  }

  // f(va, vb), with the error found at the four corners of the operands' bounds.
  template <class F>
  [[nodiscard]] static BoundedDouble Apply2(F f, BoundedDouble a, BoundedDouble b) {
    const double z = f(a.value_, b.value_);
    const double b1 = a.error_ * ErrorUnit;
    const double b2 = b.error_ * ErrorUnit;
    const double z1 = f(a.value_ - b1, b.value_ - b2);
    const double z2 = f(a.value_ - b1, b.value_ + b2);
    const double z3 = f(a.value_ + b1, b.value_ - b2);
    const double z4 = f(a.value_ + b1, b.value_ + b2);
    const double m1 = LargerOrNaN(std::fabs(z - z1), std::fabs(z - z2));
    const double m2 = LargerOrNaN(std::fabs(z - z3), std::fabs(z - z4));
    return {z, LargerOrNaN(m1, m2) / ErrorUnit};
  }

  // Sine of an angle in radians.
  [[nodiscard]] static BoundedDouble FunctionA(BoundedDouble a) { return Apply(SinOf, a); }
  // Cosine of an angle in radians.
  [[nodiscard]] static BoundedDouble FunctionB(BoundedDouble a) { return Apply(CosOf, a); }
  [[nodiscard]] static BoundedDouble Sqrt(BoundedDouble a) { return Apply(SqrtOf, a); }
  // atan2(a, b): the angle whose tangent is a ÷ b, in (−π, π]. Note the order: the first
  // argument is the rise. For the angle of a direction prefer AngleOfDirectionXY(dx, dy).
  [[nodiscard]] static BoundedDouble Function2(BoundedDouble a, BoundedDouble b) { return Apply2(Atan2Of, a, b); }
  // The angle of the direction (dx, dy) from the x axis, in (−π, π]: Function2(dy, dx).
  [[nodiscard]] static BoundedDouble AngleOfDirectionXY(BoundedDouble dx, BoundedDouble dy) {
    return Function2(dy, dx);
  }

  // Equal when the difference lies within the sum of both bounds; NaN equals nothing. There is
  // deliberately no tolerance-free inequality: a != b is the negation of this test.
  friend bool operator==(BoundedDouble a, BoundedDouble b) {
    const double d = a.value_ - b.value_;
    return d == 0 || std::fabs(d) <= (a.error_ + b.error_) * ErrorUnit;
  }

  // Ordering compares the values with those inside their bound taken as 0 (NaN as 0 too).
  friend bool operator>(BoundedDouble a, BoundedDouble b) { return a.OrderValue() > b.OrderValue(); }
  friend bool operator<(BoundedDouble a, BoundedDouble b) { return a.OrderValue() < b.OrderValue(); }
  friend bool operator>=(BoundedDouble a, BoundedDouble b) { return a.OrderValue() >= b.OrderValue(); }
  friend bool operator<=(BoundedDouble a, BoundedDouble b) { return a.OrderValue() <= b.OrderValue(); }

  // a when it orders strictly above b, otherwise b (ties go to b).
  [[nodiscard]] static BoundedDouble Max(BoundedDouble a, BoundedDouble b) {
    return a.OrderValue() > b.OrderValue() ? a : b;
  }
  // a when it orders strictly below b, otherwise b (ties go to b).
  [[nodiscard]] static BoundedDouble Min(BoundedDouble a, BoundedDouble b) {
    return a.OrderValue() < b.OrderValue() ? a : b;
  }

  // A hash of Snapped(): every number that snaps to zero shares one hash, and so does every NaN.
  // Numbers equal under == need not hash alike when they do not snap to the same value, and no
  // hash but a constant can agree with a tolerance equality (it is not transitive), so there is no
  // std::hash<BoundedDouble>: never key a hash container by a bounded number, nor by a vector or
  // a record that holds one.
  [[nodiscard]] std::int32_t GetHashCode() const {
    const double s = Snapped();
    std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
    if (s == 0 || s != s) bits &= 0x7FF0000000000000ULL;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
  }

  // "value ± bound": the value and the absolute bound, each in its shortest round-trip form.
  [[nodiscard]] std::string ToString() const;

 private:
  // The value with anything inside its bound (and NaN) taken as 0.
  [[nodiscard]] double OrderValue() const {
    return (value_ != 0 && std::fabs(value_) > error_ * ErrorUnit) ? value_ : 0.0;
  }

  // The larger of two differences, a NaN in either winning; tests its first operand first.
  static constexpr double LargerOrNaN(double d1, double d2) {
    if (d1 > d2) return d1;
    if (d1 != d1) return d1;
    return d2;
  }

  static double SinOf(double x) { return std::sin(x); }
  static double CosOf(double x) { return std::cos(x); }
  static double SqrtOf(double x) { return std::sqrt(x); }
  static double Atan2Of(double y, double x) { return std::atan2(y, x); }

  double value_ = 0.0;
  double error_ = 0.0;
};

inline constexpr BoundedDouble BoundedDouble::MinValue{-std::numeric_limits<double>::max(), 0.0};
inline constexpr BoundedDouble BoundedDouble::MaxValue{std::numeric_limits<double>::max(), 0.0};
inline constexpr BoundedDouble BoundedDouble::NaN{std::numeric_limits<double>::quiet_NaN(), 0.0};

}  // namespace numeric
