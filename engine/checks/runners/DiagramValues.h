// Values the result screens draw from an analysed member: the deflection summary and the three
// derived series (shear and moment times the section's factors).
#pragma once

#include <cstdint>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace numeric {
class DoubleVector;
}

namespace engine::checks {

struct DeflectionSummary {
  // The first and last element and the minimum and maximum of the deflection series, each
  // snapped to zero within its bound.
  numeric::BoundedDouble First;
  numeric::BoundedDouble Last;
  numeric::BoundedDouble Minimum;
  numeric::BoundedDouble Maximum;
  // The range of the drawn series (that of an empty vector when it is null or absent).
  double DrawnMinimum = 0;
  double DrawnMaximum = 0;
  std::int32_t DrawnCount = 0;

  // A deflection series without elements fails (std::invalid_argument).
  [[nodiscard]] static DeflectionSummary Build(const numeric::BoundedVector& deflection,
                                               const numeric::DoubleVector* drawn);
};

struct DerivedSeriesValues {
  numeric::BoundedVector Positions;
  numeric::BoundedVector Shear;        // shear × f1
  numeric::BoundedVector FirstMoment;  // moment × f2
  numeric::BoundedVector SecondMoment; // moment × f3
};

class DerivedSeries {
 public:
  // Each factor enters as the bounded value (f, |f|).
  [[nodiscard]] static DerivedSeriesValues Scale(const numeric::BoundedVector& positions,
                                                 const numeric::BoundedVector& shear,
                                                 const numeric::BoundedVector& moment, double f1, double f2, double f3);
};

}  // namespace engine::checks
