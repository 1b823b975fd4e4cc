// Interpolation of plain values at a fraction t (0 gives the first value, 1 the second).
//
// Every interpolation in the system takes its arguments in one order, the order of std::lerp:
// (first, second, t). Values that cannot be blended step: the first when t < 0.5, otherwise the
// second (a NaN t gives the second). The drawing values (colours, brushes, pens, fonts)
// interpolate beside their own types in the geometry layer, with this same order and step.
#pragma once

#include <optional>

namespace numeric {

class DoubleVector;

class Interpolation {
 public:
  // a + (b − a) × t.
  [[nodiscard]] static constexpr double LerpScalar(double a, double b, double t) { return a + (b - a) * t; }

  // DoubleVector::Lerp (first × (1 − t) + second × t, a new vector of the first one's length;
  // std::out_of_range when the second is shorter); a step when either is absent.
  [[nodiscard]] static DoubleVector LerpVector(const DoubleVector& first, const DoubleVector& second, double t);

  // The first value when t < 0.5, otherwise the second.
  template <class T>
  [[nodiscard]] static T Step(const T& first, const T& second, double t) {
    return t < 0.5 ? first : second;
  }

  // LerpScalar when both are present; otherwise a step between the two optional values.
  [[nodiscard]] static constexpr std::optional<double> LerpOptionalDouble(const std::optional<double>& first,
                                                                          const std::optional<double>& second,
                                                                          double t) {
    if (first && second) return LerpScalar(*first, *second, t);
    return t < 0.5 ? first : second;
  }
};

}  // namespace numeric
