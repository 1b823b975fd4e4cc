// Exact ratios: separate products of numerators and denominators, one rounding at the end, and
// the exact multi-word rounding that settles ties.
#include "numeric/ExactRatio.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "numeric/BoundedDouble.h"
#include "numeric/detail/WideDouble.h"

namespace numeric {

namespace {

using detail::WideDouble;

// The part as the builders give it (hi, bit for bit what plain double arithmetic gives) with
// the remainder that makes hi + lo the exact product.
struct Part {
  double hi;
  double lo;
};

Part MultiplyParts(double aHi, double aLo, double bHi, double bLo) {
  const WideDouble p = detail::TwoProduct(aHi, bHi);
  return {p.hi, p.lo + (aHi * bLo + aLo * bHi)};
}

Part PowerPart(double hi, double lo, double p) {
  const double rounded = std::pow(hi, p);
  if (!(p >= 0.0 && p <= 64.0 && p == std::floor(p)) || !std::isfinite(rounded)) return {rounded, 0.0};
  // Square-and-multiply in double-double arithmetic; then the remainder against the platform's
  // power, which may differ from the wide result's leading part by an ulp.
  WideDouble result{1.0, 0.0};
  WideDouble base = detail::Normalize(hi, lo);
  for (auto n = static_cast<unsigned>(p); n != 0; n >>= 1) {
    if (n & 1u) result = detail::Multiply(result, base);
    if (n > 1) base = detail::Multiply(base, base);
  }
  const WideDouble diff = detail::TwoSum(result.hi, -rounded);
  return {rounded, diff.hi + (diff.lo + result.lo)};
}

// A natural number in 32-bit limbs, lowest first, without leading zero limbs, held inline so
// that exact rounding allocates nothing. Capacity: a ratio part hi + lo spans at most the
// 2098 bits from 2^1023 down to 2^-1074, so the largest value formed below, (2 v or a midpoint)
// times two such parts, aligned against the other side of a comparison, stays under 4400 bits.
class Natural {
 public:
  static constexpr std::size_t kCapacity = 140;

  Natural() = default;
  explicit Natural(std::uint64_t v) {
    for (; v != 0; v >>= 32) Push(static_cast<std::uint32_t>(v));
  }
  Natural(const Natural& other) : size_(other.size_) {
    std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
  }
  Natural& operator=(const Natural& other) {
    size_ = other.size_;
    std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
    return *this;
  }
  ~Natural() = default;

  [[nodiscard]] bool IsZero() const { return size_ == 0; }

  [[nodiscard]] Natural ShiftedLeft(int bits) const {
    if (IsZero() || bits == 0) return *this;
    Natural r;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    for (std::size_t i = 0; i < whole; ++i) r.Push(0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      r.Push(part == 0 ? limbs_[i] : (limbs_[i] << part) | carry);
      carry = part == 0 ? 0 : limbs_[i] >> (32 - part);
    }
    if (carry != 0) r.Push(carry);
    return r;
  }

  friend int Compare(const Natural& a, const Natural& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (std::size_t i = a.size_; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  friend Natural operator+(const Natural& a, const Natural& b) {
    Natural r;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.size_, b.size_); ++i) {
      carry += std::uint64_t{a.Limb(i)} + b.Limb(i);
      r.Push(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    if (carry != 0) r.Push(static_cast<std::uint32_t>(carry));
    return r;
  }

  // a − b for a ≥ b.
  friend Natural operator-(const Natural& a, const Natural& b) {
    Natural r;
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < a.size_; ++i) {
      const std::uint64_t subtrahend = std::uint64_t{b.Limb(i)} + borrow;
      borrow = a.limbs_[i] < subtrahend ? 1 : 0;
      r.Push(static_cast<std::uint32_t>((std::uint64_t{1} << 32) + a.limbs_[i] - subtrahend));
    }
    r.Trim();
    return r;
  }

  friend Natural operator*(const Natural& a, const Natural& b) {
    if (a.IsZero() || b.IsZero()) return {};
    Natural r;
    for (std::size_t i = 0; i < a.size_ + b.size_; ++i) r.Push(0);
    for (std::size_t i = 0; i < a.size_; ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.size_; ++j) {
        carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j];
        r.limbs_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
      r.limbs_[i + b.size_] = static_cast<std::uint32_t>(carry);
    }
    r.Trim();
    return r;
  }

 private:
  [[nodiscard]] std::uint32_t Limb(std::size_t i) const { return i < size_ ? limbs_[i] : 0; }
  void Push(std::uint32_t limb) {
    if (size_ == kCapacity) throw std::logic_error("exact ratio arithmetic beyond its proven size");
    limbs_[size_++] = limb;
  }
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, kCapacity> limbs_;  // the first size_ are the number
  std::size_t size_ = 0;
};

// ±magnitude · 2^exponent: every finite double, and every sum and product of them, exactly.
struct Dyadic {
  bool negative = false;
  Natural magnitude;
  int exponent = 0;

  static Dyadic Of(double x) {
    if (x == 0.0) return {};
    int e = 0;
    const double fraction = std::frexp(std::fabs(x), &e);  // in [0.5, 1), subnormals too
    return {x < 0, Natural(static_cast<std::uint64_t>(std::ldexp(fraction, 53))), e - 53};
  }

  friend Dyadic operator*(const Dyadic& a, const Dyadic& b) {
    return {a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
  }

  friend Dyadic operator+(const Dyadic& a, const Dyadic& b) {
    if (a.magnitude.IsZero()) return b;
    if (b.magnitude.IsZero()) return a;
    const int exponent = std::min(a.exponent, b.exponent);
    const Natural x = a.magnitude.ShiftedLeft(a.exponent - exponent);
    const Natural y = b.magnitude.ShiftedLeft(b.exponent - exponent);
    if (a.negative == b.negative) return {a.negative, x + y, exponent};
    const int order = Compare(x, y);
    if (order == 0) return {};
    return order > 0 ? Dyadic{a.negative, x - y, exponent} : Dyadic{b.negative, y - x, exponent};
  }

  // The order of the magnitudes.
  friend int CompareMagnitudes(const Dyadic& a, const Dyadic& b) {
    const int exponent = std::min(a.exponent, b.exponent);
    return Compare(a.magnitude.ShiftedLeft(a.exponent - exponent), b.magnitude.ShiftedLeft(b.exponent - exponent));
  }
};

Dyadic PartOf(double hi, double lo) { return Dyadic::Of(hi) + Dyadic::Of(lo); }

// Of two neighbouring doubles, the one with an even significand.
double EvenOf(double a, double b) { return (std::bit_cast<std::uint64_t>(a) & 1U) == 0 ? a : b; }

}  // namespace

ExactRatio operator*(const ExactRatio& a, const ExactRatio& b) {
  const Part n = MultiplyParts(a.numerator_, a.numeratorLow_, b.numerator_, b.numeratorLow_);
  const Part d = MultiplyParts(a.denominator_, a.denominatorLow_, b.denominator_, b.denominatorLow_);
  return ExactRatio(n.hi, n.lo, d.hi, d.lo);
}

ExactRatio operator/(const ExactRatio& a, const ExactRatio& b) {
  const Part n = MultiplyParts(a.numerator_, a.numeratorLow_, b.denominator_, b.denominatorLow_);
  const Part d = MultiplyParts(a.denominator_, a.denominatorLow_, b.numerator_, b.numeratorLow_);
  return ExactRatio(n.hi, n.lo, d.hi, d.lo);
}

ExactRatio ExactRatio::Pow(const ExactRatio& r, double p) {
  const Part n = PowerPart(r.numerator_, r.numeratorLow_, p);
  const Part d = PowerPart(r.denominator_, r.denominatorLow_, p);
  return ExactRatio(n.hi, n.lo, d.hi, d.lo);
}

double ExactRatio::ToDouble() const {
  if (numeratorLow_ == 0.0 && denominatorLow_ == 0.0) return numerator_ / denominator_;
  return ScaleExactly(1.0, *this, ExactRatio(1.0, 1.0));
}

double ExactRatio::ScaleExactly(double v, const ExactRatio& a, const ExactRatio& b) {
  const double parts[] = {v,           a.numerator_,   a.numeratorLow_, a.denominator_, a.denominatorLow_,
                          b.numerator_, b.numeratorLow_, b.denominator_, b.denominatorLow_};
  const auto finite = [](double x) { return std::isfinite(x); };
  const double plain = v * ((a.numerator_ * b.denominator_) / (a.denominator_ * b.numerator_));
  if (!std::all_of(std::begin(parts), std::end(parts), finite)) return plain;
  // T = v · (aN · bD) / (aD · bN) = top / bottom exactly; only magnitudes below, the sign last.
  Dyadic top = Dyadic::Of(v) * PartOf(a.numerator_, a.numeratorLow_) * PartOf(b.denominator_, b.denominatorLow_);
  Dyadic bottom = PartOf(a.denominator_, a.denominatorLow_) * PartOf(b.numerator_, b.numeratorLow_);
  if (top.magnitude.IsZero() || bottom.magnitude.IsZero()) return plain;
  const bool negative = top.negative != bottom.negative;
  top.negative = false;
  bottom.negative = false;
  // A candidate from 106-bit arithmetic lies within an ulp of the rounded T; the midpoints to
  // its neighbours, compared with T exactly, decide between the three.
  const WideDouble quotient = detail::Multiply(
      detail::Divide(detail::Normalize(a.numerator_, a.numeratorLow_), detail::Normalize(a.denominator_, a.denominatorLow_)),
      detail::Divide(detail::Normalize(b.denominator_, b.denominatorLow_), detail::Normalize(b.numerator_, b.numeratorLow_)));
  const double sign = quotient.hi < 0 ? -1.0 : 1.0;
  const double magnitude = std::fabs(v);
  const WideDouble product = detail::TwoProduct(sign * quotient.hi, magnitude);
  const double candidate = product.hi + (product.lo + sign * quotient.lo * magnitude);
  if (!std::isfinite(candidate)) return plain;
  // 2 T against the sum of the candidate and a neighbour: 2 top against that sum · bottom. Above
  // the largest double the neighbour is 2^1024, where rounding overflows to infinity.
  const Dyadic twiceTop = Dyadic::Of(2.0) * top;
  const auto order = [&](double neighbour) {
    const Dyadic next = std::isfinite(neighbour) ? Dyadic::Of(neighbour) : Dyadic{false, Natural(1), 1024};
    return CompareMagnitudes(twiceTop, (Dyadic::Of(candidate) + next) * bottom);
  };
  double result = candidate;
  const double above = std::nextafter(candidate, HUGE_VAL);
  if (const int up = order(above); up >= 0) {
    result = up == 0 ? EvenOf(candidate, above) : above;
  } else if (candidate > 0) {
    const double below = std::nextafter(candidate, 0.0);
    if (const int down = order(below); down <= 0) result = down == 0 ? EvenOf(candidate, below) : below;
  }
  return negative ? -result : result;
}

BoundedDouble ExactRatio::ToBoundedDoubleExact() const {
  return BoundedDouble::Exact(numerator_) / BoundedDouble::Exact(denominator_);
}

BoundedDouble ExactRatio::ToBoundedDouble() const {
  return BoundedDouble::FromDouble(numerator_) / BoundedDouble::FromDouble(denominator_);
}

}  // namespace numeric
