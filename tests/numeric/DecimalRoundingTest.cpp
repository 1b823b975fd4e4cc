// Tests of the significant-digit rounding and the power-of-ten scaling.
//
// Reference: the decimal value of each input rounded by hand to the given digits, ties to even;
// the inputs 2.5, 1.25, 0.125 and 0.375 are exact halves in binary too.
#include "numeric/DecimalRounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

namespace numeric {
namespace {

using testvalues::kInf;
using testvalues::kNaN;

// Keeps the detail text of the strict guard's failures reported while it lives.
class DetailCapture : public services::IFailureReporter {
 public:
  static std::shared_ptr<DetailCapture> Install() {
    auto capture = std::make_shared<DetailCapture>();
    capture->previous_ = services::Guard::Strict().Reporter();
    services::Guard::Strict().SetReporter(capture);
    return capture;
  }
  ~DetailCapture() override = default;
  void Restore() { services::Guard::Strict().SetReporter(previous_); }
  void Report(std::string_view, std::string_view, const std::exception_ptr&, const std::optional<std::string>& detail,
              int) override {
    last = detail.value_or("none");
  }
  std::string last;

 private:
  std::shared_ptr<services::IFailureReporter> previous_;
};

TEST(DecimalRounding, RoundsToSignificantDigitsWithTiesToEven) {
  struct Case {
    int digits;
    double x, expected;
  };
  const Case cases[] = {
      {3, 123456, 123000},
      {3, -0.00123456, -0.00123},
      {1, 2.5, 2},
      {1, 3.5, 4},
      {2, 1.25, 1.2},
      {2, 0.125, 0.12},
      {2, -0.125, -0.12},
      {2, 0.375, 0.38},
      // Not ties: the doubles nearest 0.755 and 0.055 lie above the half.
      {2, 0.755, 0.76},
      {1, 0.055, 0.06},
      {15, 0.1, 0.1},
      {4, 9.9996, 10},
      {17, 0.1, 0.1},
      {40, 1.0 / 3.0, 1.0 / 3.0},
      // Beyond 10^±22 a power of ten is no double: the result is still the double nearest the
      // rounded decimal, not one ulp beside it (1.2299999999999999e-30 once).
      {3, 1.23456789e-30, 1.23e-30},
      {3, -1.23456789e-30, -1.23e-30},
      {3, 1.23456789e+30, 1.23e+30},
      {5, 6.02214076e+23, 6.0221e+23},
      {3, 1e-300, 1e-300},
      {3, 1e300, 1e300},
      {3, 1.234e-310, 1.23e-310},  // subnormal
      {1, 4.9406564584124654e-324, 4.9406564584124654e-324},  // the smallest subnormal, "5e-324"
      {3, 1.7976931348623157e308, 1.7976931348623157e308},    // 1.80e308 is not finite: x back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.digits) + " digits of " + services::DoubleText(c.x));
    EXPECT_EQ(c.expected, DecimalRounding::RoundToSignificant(c.digits, c.x));
  }
  for (const double x : {kNaN, kInf, -kInf, 0.0, -0.0}) {
    SCOPED_TRACE(x);
    const double r = DecimalRounding::RoundToSignificant(3, x);
    EXPECT_TRUE((std::isnan(x) && std::isnan(r)) || (r == x && std::signbit(r) == std::signbit(x)));
  }
}

// Reference: the C library's correctly rounded "%.*e" and strtod, an implementation independent
// of the one under test. Random bit patterns cover every exponent, subnormals and both signs.
TEST(DecimalRounding, RoundingMatchesTheCorrectlyRoundedDecimalAtEveryMagnitude) {
  std::mt19937_64 random(20240611);
  int mismatches = 0;
  for (int i = 0; i < 20000 && mismatches < 10; ++i) {
    const double x = std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    const int digits = 1 + static_cast<int>(random() % 17);
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    double expected = std::strtod(text, nullptr);
    if (!std::isfinite(expected)) expected = x;  // rounded past the largest double: x comes back
    const double actual = DecimalRounding::RoundToSignificant(digits, x);
    if (std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(expected)) {
      ++mismatches;
      char shown[80];
      std::snprintf(shown, sizeof shown, "%.17g to %d digits gives %.17g", x, digits, actual);
      ADD_FAILURE() << shown << ", not " << text;
    }
  }
}

TEST(DecimalRounding, RoundingToNoDigitsFailsThroughTheStrictGuard) {
  const auto capture = DetailCapture::Install();
  try {
    (void)DecimalRounding::RoundToSignificant(0, 1.5);
    ADD_FAILURE() << "no failure";
  } catch (const services::StrictGuardFailure& e) {
    EXPECT_STREQ("Significant digits must be at least 1", e.what());
  }
  capture->Restore();
  EXPECT_EQ("RoundToSignificant(digits = 0)", capture->last);
}

TEST(DecimalRounding, FindsTheFewestDigitsThatReproduceAValue) {
  struct Case {
    int maximum;
    double x;
    int expected;
  };
  const Case cases[] = {
      {15, 0.25, 2}, {15, 123.456, 6}, {15, 0.1, 1}, {1, 7.25, 1}, {15, 0.0, 15}, {15, 1.2345678901234, 14}, {15, 1.23456789012345, 15}, {0, 2.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.expected, DecimalRounding::MinimalSignificantDigits(c.maximum, c.x));
  }
}

TEST(DecimalRounding, ScalesByPowersOfTenBeyondTheDoubleRange) {
  EXPECT_NEAR_REL(1e10, DecimalRounding::MultiplyByPowerOfTen(1e-300, 310), 1e-15);
  EXPECT_NEAR_REL(1e-10, DecimalRounding::DivideByPowerOfTen(1e300, 310), 1e-15);
  EXPECT_EQ(0.25, DecimalRounding::MultiplyByPowerOfTen(2.5, -1));
  EXPECT_EQ(25.0, DecimalRounding::DivideByPowerOfTen(2.5, -1));
  EXPECT_EQ(37.5, DecimalRounding::MultiplyByPowerOfTen(0.375, 2));  // an exact half stays exact
  struct Case {
    const char* source;
    double (*scale)(double, double);
    double x, p;
    const char* detail;
  };
  const Case cases[] = {
      {"NaN value", DecimalRounding::MultiplyByPowerOfTen, kNaN, 1, "MultiplyByPowerOfTen(x = NaN, p = 1)"},
      {"infinite power", DecimalRounding::MultiplyByPowerOfTen, 1, kInf, "MultiplyByPowerOfTen(x = 1, p = Infinity)"},
      {"infinite value", DecimalRounding::DivideByPowerOfTen, -kInf, 2, "DivideByPowerOfTen(x = -Infinity, p = 2)"},
  };
  const auto capture = DetailCapture::Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      (void)c.scale(c.x, c.p);
      ADD_FAILURE() << "no failure";
    } catch (const services::StrictGuardFailure& e) {
      EXPECT_STREQ("Power-of-ten scaling needs a finite value and power", e.what());
    }
    EXPECT_EQ(c.detail, capture->last);
  }
  capture->Restore();
}

TEST(DecimalRounding, NegativeZeroIsTheTopByte0x80) {
  struct Case {
    const char* source;
    double x;
    bool expected;
  };
  const Case cases[] = {
      {"-0.0", -0.0, true},
      {"+0.0", 0.0, false},
      {"-1", -1.0, false},
      {"-2^-1008 (top byte 0x80)", -std::ldexp(1.0, -1008), true},
      {"-2^-1007 (top byte 0x81)", -std::ldexp(1.0, -1007), false},
      {"negative NaN", -kNaN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, DecimalRounding::IsNegativeZero(c.x));
  }
}

}  // namespace
}  // namespace numeric
