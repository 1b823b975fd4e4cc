// Shared test helpers: relative comparison that prints expected, actual and the relative error,
// and the check that a call fails with one exception type and message.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Passes when |actual - expected| <= relTol * max(|expected|, tiny); a zero expected value is
// compared absolutely against relTol.
::testing::AssertionResult NearRel(double expected, double actual, double relTol);

// Runs f and checks that it throws E (or a type derived from it) with exactly the given message.
template <class E, class F>
void ExpectFailure(F&& f, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "expected a failure: " << message;
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

}  // namespace testsupport

#define EXPECT_NEAR_REL(expected, actual, relTol) \
  EXPECT_TRUE(::testsupport::NearRel((expected), (actual), (relTol)))
