// The line a member follows along its length, as lateral offsets at fractions of the length, so
// that a bent member is drawn bent.
#pragma once

#include "numeric/DoubleVector.h"

namespace geometry {

struct ExtrusionProfile {
  // Positions along the length as fractions 0..1.
  numeric::DoubleVector X = numeric::DoubleVector::CreateXY(0.0, 1.0);
  // Lateral offsets, one per position.
  numeric::DoubleVector Y = numeric::DoubleVector::CreateXY(0.0, 0.0);

  // Stores the offsets y at evenly spread positions from 0 to 1, thinned to the points that
  // bend the line by more than a quarter unit (8 passes). std::out_of_range for no offsets.
  void Set(const numeric::DoubleVector& y);
  // As above at the positions x; std::invalid_argument when x and y differ in length.
  void Set(const numeric::DoubleVector& y, const numeric::DoubleVector& x);
};

}  // namespace geometry
