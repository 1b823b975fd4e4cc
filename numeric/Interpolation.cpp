// Interpolation of vectors.
#include "numeric/Interpolation.h"

#include "numeric/DoubleVector.h"

namespace numeric {

DoubleVector Interpolation::LerpVector(const DoubleVector& first, const DoubleVector& second, double t) {
  // An absent vector has no elements to blend, so the result is one input whole, possibly the
  // absent one.
  if (first.IsAbsent() || second.IsAbsent()) return Step(first, second, t);
  return DoubleVector::Lerp(first, second, t);
}

}  // namespace numeric
