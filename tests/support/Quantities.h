#pragma once

// Quantities in the units the tests write their dimensions and strengths in. Header-only, so the
// shared test library stays free of the numeric library.

#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"

namespace testsupport {

// Pascals in a megapascal, for strengths read back in base units.
inline constexpr double kMpa = 1e6;

inline numeric::Quantity Mm(double value) {
  return numeric::Quantity(numeric::UnitDefinitions::Millimetre().Key, value);
}

inline numeric::Quantity Metres(double value) {
  return numeric::Quantity(numeric::UnitDefinitions::Metre().Key, value);
}

inline numeric::Quantity In(double value) { return numeric::Quantity(numeric::UnitDefinitions::Inch().Key, value); }

inline numeric::Quantity Mpa(double value) {
  return numeric::Quantity(numeric::UnitDefinitions::Megapascal().Key, value);
}

}  // namespace testsupport
