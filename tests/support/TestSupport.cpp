/*
 * Holds the non-template parts of the shared checks: the relative comparison behind
 * EXPECT_NEAR_REL and the loop that runs a table of failure cases.
 */
#include "tests/support/TestSupport.h"

#include <cmath>
#include <exception>
#include <sstream>

namespace testsupport {

::testing::AssertionResult NearRel(double expected, double actual, double relTol) {
  // Expected 200 and actual 201 give 1 / 200 = 0.005.
  const double scale = expected == 0.0 ? 1.0 : std::fabs(expected);
  const double rel = std::fabs(actual - expected) / scale;
  // A NaN on one side only fails, since comparisons with NaN are false.
  if (rel <= relTol || (std::isnan(expected) && std::isnan(actual))) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream out;
  out.precision(17);
  out << "expected " << expected << ", actual " << actual << ", relative error " << rel
      << " > " << relTol;
  return ::testing::AssertionFailure() << out.str();
}

void ExpectFailures(std::initializer_list<FailureCase> cases) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      // An exception of another type passes through the row's check and is caught below, so the
      // next rows still run.
      c.check(c.call, c.message);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "failed with another type: " << e.what();
    }
  }
}

}  // namespace testsupport
