#pragma once

// Values the numeric tests feed their functions at the edges of the doubles, exact bounded
// numbers, and vectors and masks written out as lists.

#include <initializer_list>
#include <limits>

#include "numeric/BoolVector.h"
#include "numeric/BoundedDouble.h"
#include "numeric/DoubleVector.h"
#include "numeric/ItemArray.h"

namespace numeric::testvalues {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kLargest = std::numeric_limits<double>::max();

inline BoundedDouble X(double value) { return BoundedDouble::Exact(value); }

inline DoubleVector V(std::initializer_list<double> values) { return DoubleVector::FromSequence(values); }

inline BoolVector Mask(std::initializer_list<bool> entries) { return BoolVector(ItemArray<bool>::Of(entries)); }

}  // namespace numeric::testvalues
