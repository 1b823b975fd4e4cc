/*
 * Reduces a deflection series to its end values and extremes together with the range of the drawn
 * series, and scales shear and moment into three derived series.
 */
#include "engine/checks/runners/DiagramValues.h"

#include <stdexcept>

#include "numeric/DoubleVector.h"
#include "numeric/ValueRange.h"

namespace engine::checks {

namespace {

// A value that counts as zero within its bound becomes a default BoundedDouble, so its leftover
// bound is dropped too; other values pass unchanged.
numeric::BoundedDouble SnappedToZero(numeric::BoundedDouble x) {
  return x.IsZero() ? numeric::BoundedDouble{} : x;
}

}  // namespace

DeflectionSummary DeflectionSummary::Build(const numeric::BoundedVector& deflection,
                                           const numeric::DoubleVector* drawn) {
  // Must come before the element reads: with a count of 0 the last index would be -1.
  if (deflection.Count() == 0) {
    throw std::invalid_argument("deflection summary: the deflection series has 0 elements; at least 1 is needed");
  }
  DeflectionSummary out;
  out.First = SnappedToZero(deflection[0]);
  out.Last = SnappedToZero(deflection[deflection.Count() - 1]);
  const numeric::BoundedVector range = deflection.MinMax();
  out.Minimum = SnappedToZero(range.Min());
  out.Maximum = SnappedToZero(range.Max());
  // The pointer is tested before the vector it points to, so both a null pointer and an absent
  // vector fall back to the empty range.
  const numeric::ValueRange drawnRange = drawn && *drawn ? drawn->Range() : numeric::DoubleVector::InitEmpty().Range();
  out.DrawnMinimum = drawnRange.Min;
  out.DrawnMaximum = drawnRange.Max;
  out.DrawnCount = drawnRange.Count;
  return out;
}

DerivedSeriesValues DerivedSeries::Scale(const numeric::BoundedVector& positions, const numeric::BoundedVector& shear,
                                         const numeric::BoundedVector& moment, double f1, double f2, double f3) {
  using numeric::BoundedDouble;
  // Positions pass through unscaled, and f2 and f3 both scale the original moment, not each
  // other's result: a moment of 10 with f2 = 2 and f3 = 3 gives 20 and 30.
  return {positions, numeric::BoundedVector::MultiplyScalar(shear, BoundedDouble::FromDouble(f1)),
          numeric::BoundedVector::MultiplyScalar(moment, BoundedDouble::FromDouble(f2)),
          numeric::BoundedVector::MultiplyScalar(moment, BoundedDouble::FromDouble(f3))};
}

}  // namespace engine::checks
