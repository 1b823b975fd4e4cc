#include "tests/support/TestSupport.h"

#include <cmath>
#include <sstream>

namespace testsupport {

::testing::AssertionResult NearRel(double expected, double actual, double relTol) {
  const double scale = expected == 0.0 ? 1.0 : std::fabs(expected);
  const double rel = std::fabs(actual - expected) / scale;
  if (rel <= relTol || (std::isnan(expected) && std::isnan(actual))) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream out;
  out.precision(17);
  out << "expected " << expected << ", actual " << actual << ", relative error " << rel
      << " > " << relTol;
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace testsupport
