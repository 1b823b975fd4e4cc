// Numeric's sign of a double.
#include "numeric/Numeric.h"

#include "numeric/DecimalRounding.h"

namespace numeric {

double Numeric::Sign(double x) {
  if (x > 0) return 1.0;
  if (x < 0) return -1.0;
  if (x == 0) return DecimalRounding::IsNegativeZero(x) ? -1.0 : 1.0;
  return -1.0;  // NaN
}

}  // namespace numeric
