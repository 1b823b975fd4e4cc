// Interpolation of vectors.
#include "numeric/Interpolation.h"

#include "numeric/DoubleVector.h"

namespace numeric {

DoubleVector Interpolation::LerpVector(const DoubleVector& first, const DoubleVector& second, double t) {
  if (first.IsAbsent() || second.IsAbsent()) return Step(first, second, t);
  return first * (1.0 - t) + second * t;
}

}  // namespace numeric
