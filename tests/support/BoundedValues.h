#pragma once

// Bounded numbers for the tests: a plain double with the bound FromDouble gives it, and the check
// that two bounded numbers agree to the last bit. Header-only, so the shared test library stays
// free of the numeric library.

#include <cstring>

#include "numeric/BoundedDouble.h"

namespace testsupport {

inline numeric::BoundedDouble F(double v) { return numeric::BoundedDouble::FromDouble(v); }

// Value and error both, bit for bit: a NaN matches the same NaN and 0 does not match -0.
inline bool SameBits(const numeric::BoundedDouble& x, const numeric::BoundedDouble& y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace testsupport
