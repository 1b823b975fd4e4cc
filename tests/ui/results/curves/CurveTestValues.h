// Vectors written as plain numbers for the curve tests, and read back as plain numbers.
#pragma once

#include <vector>

#include "numeric/BoundedVector.h"

namespace curvetest {

// Each value with the bound BoundedDouble::FromDouble gives it.
inline numeric::BoundedVector Bounded(const std::vector<double>& values) {
  return numeric::BoundedVector::FromDoubles(values);
}

// The values without their bounds.
inline std::vector<double> PlainValues(const numeric::BoundedVector& v) {
  std::vector<double> plain;
  for (const numeric::BoundedDouble& e : v.View()) plain.push_back(e.Value());
  return plain;
}

}  // namespace curvetest
