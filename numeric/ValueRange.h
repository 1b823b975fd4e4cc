// The smallest and largest of a set of values, with how many there were.
#pragma once

#include <cstdint>

namespace numeric {

struct ValueRange {
  double Min = 0.0;
  double Max = 0.0;
  // The number of components for DoubleVector::Range; 0 for the ranges derived from a curve.
  int32_t Count = 0;

  friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

}  // namespace numeric
