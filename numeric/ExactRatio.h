// An exact conversion factor: a numerator and a denominator, multiplied separately and divided
// only when a double is needed.
//
// The two parts are the doubles the unit builders produce (3048 and 10000 for the foot), never
// reduced or normalised, so a ratio's parts are predictable bit for bit. Products of such parts
// soon outgrow the 53 bits of a double (a kip-foot, the sixth power of an inch); each part
// therefore also keeps the rounding remainder of its own arithmetic, so that the value a ratio
// stands for stays exact to about 106 bits and is rounded once, by ToDouble or by a conversion.
#pragma once

namespace numeric {

class BoundedDouble;

class ExactRatio {
 public:
  constexpr ExactRatio(double numerator, double denominator) : numerator_(numerator), denominator_(denominator) {}

  // (v, 1).
  static constexpr ExactRatio FromValue(double v) { return {v, 1.0}; }

  [[nodiscard]] constexpr double Numerator() const { return numerator_; }
  [[nodiscard]] constexpr double Denominator() const { return denominator_; }
  // What the rounded parts lost: the exact numerator is Numerator() + NumeratorRemainder().
  [[nodiscard]] constexpr double NumeratorRemainder() const { return numeratorLow_; }
  [[nodiscard]] constexpr double DenominatorRemainder() const { return denominatorLow_; }

  // (a.N * b.N, a.D * b.D).
  friend ExactRatio operator*(const ExactRatio& a, const ExactRatio& b);
  // (a.N * b.D, a.D * b.N): a division swaps the second ratio, it does not reduce.
  friend ExactRatio operator/(const ExactRatio& a, const ExactRatio& b);

  // (pow(N, p), pow(D, p)), numerator first. Whole powers from 0 to 64 keep the exact value.
  [[nodiscard]] static ExactRatio Pow(const ExactRatio& r, double p);

  // The exact quotient rounded once to the nearest double, ties to even (N / D for parts
  // without remainders; IEEE division of the rounded parts for a zero or non-finite part).
  [[nodiscard]] double ToDouble() const;

  // v · a / b rounded once to the nearest double, ties to even, every part and remainder taken
  // as exact: a value in a unit of factor a written in a unit of factor b. Multi-word integer
  // arithmetic, so conversions use it only where their 106-bit product lies too near a tie to
  // decide. IEEE arithmetic on the rounded parts when v or a part is zero or not finite.
  [[nodiscard]] static double ScaleExactly(double v, const ExactRatio& a, const ExactRatio& b);

  // N / D in error-bounded arithmetic with both parts taken as exact.
  [[nodiscard]] BoundedDouble ToBoundedDoubleExact() const;
  // N / D in error-bounded arithmetic, each part carrying the bound of a plain double.
  [[nodiscard]] BoundedDouble ToBoundedDouble() const;

  friend constexpr bool operator==(const ExactRatio&, const ExactRatio&) = default;

 private:
  constexpr ExactRatio(double numerator, double numeratorLow, double denominator, double denominatorLow)
      : numerator_(numerator), denominator_(denominator), numeratorLow_(numeratorLow), denominatorLow_(denominatorLow) {}

  double numerator_;
  double denominator_;
  double numeratorLow_ = 0.0;
  double denominatorLow_ = 0.0;
};

}  // namespace numeric
