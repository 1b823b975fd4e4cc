// Shared test helpers: relative comparison that prints expected, actual and the relative error,
// and the check that a call fails with one exception type and message, alone or as a table.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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

// The failure-type column of a FailureCase: FailsWith<std::out_of_range>.
using FailureCheck = void (*)(const std::function<void()>&, const std::string&);
template <class E>
void FailsWith(const std::function<void()>& call, const std::string& message) {
  ExpectFailure<E>(call, message);
}

// One row of a table of failures: what is tried, the call, the failure it must raise and that
// failure's message.
struct FailureCase {
  const char* source;
  std::function<void()> call;
  FailureCheck check;
  std::string message;
};

// Checks every row under SCOPED_TRACE(source); a failure of another type fails its row only.
void ExpectFailures(std::initializer_list<FailureCase> cases);

}  // namespace testsupport

#define EXPECT_NEAR_REL(expected, actual, relTol) \
  EXPECT_TRUE(::testsupport::NearRel((expected), (actual), (relTol)))
