// Shared test helpers: relative comparison that prints expected, actual and the relative error.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Passes when |actual - expected| <= relTol * max(|expected|, tiny); a zero expected value is
// compared absolutely against relTol.
::testing::AssertionResult NearRel(double expected, double actual, double relTol);

}  // namespace testsupport

#define EXPECT_NEAR_REL(expected, actual, relTol) \
  EXPECT_TRUE(::testsupport::NearRel((expected), (actual), (relTol)))
