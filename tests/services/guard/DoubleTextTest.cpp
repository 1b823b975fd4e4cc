// Tests of the one text of a double: shortest round-trip digits and the rule for NaN, the
// infinities and negative zero.
#include "services/guard/DoubleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace services {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each value passes through both entry points. DoubleText must return the expected text and
// AppendDouble must add the same text to a string that is already in use.
TEST(DoubleText, WritesShortestDigitsAndOneSpellingForTheValuesWithout) {
  struct Case {
    const char* source;
    double x;
    const char* expected;
  };
  const Case cases[] = {
      {"a fraction", 12.5, "12.5"},
      {"an integer has no point", -3.0, "-3"},
      {"the shortest digits, not the binary value", 0.1, "0.1"},
      {"scientific where shorter", 1e-7, "1e-07"},
      {"large", 1e21, "1e+21"},
      {"the largest double", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {"the smallest subnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
      // The rule.
      {"zero", 0.0, "0"},
      {"negative zero has no sign", -0.0, "0"},
      {"NaN", kNaN, "NaN"},
      {"negative NaN", -kNaN, "NaN"},
      {"NaN with a payload", std::bit_cast<double>(std::uint64_t{0x7ff8000000000123}), "NaN"},
      {"infinity", kInf, "Infinity"},
      {"negative infinity", -kInf, "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, DoubleText(c.x));
    // The string starts non-empty so that an append which overwrote it would show: 12.5 must give
    // "x=12.5".
    std::string appended = "x=";
    AppendDouble(appended, c.x);
    EXPECT_EQ(std::string("x=") + c.expected, appended);
  }
}

// A float must be formatted as a float. Widened to double first, 0.1F would be
// 0.10000000149011612, and its shortest digits would no longer be "0.1".
TEST(DoubleText, FloatsFollowTheSameRuleWithTheirOwnDigits) {
  struct Case {
    const char* source;
    float x;
    const char* expected;
  };
  const Case cases[] = {
      {"a float's shortest digits", 0.1F, "0.1"},
      {"negative zero", -0.0F, "0"},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {"negative infinity", -std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string text;
    AppendFloat(text, c.x);
    EXPECT_EQ(c.expected, text);
  }
}

TEST(DoubleText, EveryFiniteDoubleReadsBackAsItself) {
  // The fixed seed gives the same values in every run, so a failure can be repeated.
  std::mt19937_64 random(42);
  for (int i = 0; i < 10000; ++i) {
    const double x = std::bit_cast<double>(random());
    // NaN and the infinities are left out because they are not finite, and zero because negative
    // zero is written as "0" and would lose its sign bit on the way back.
    if (!std::isfinite(x) || x == 0) continue;
    const std::string text = DoubleText(x);
    double back = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    // from_chars stops without an error at the first character it cannot use, so the end pointer
    // must be checked too.
    ASSERT_TRUE(ec == std::errc{} && end == text.data() + text.size()) << text;
    // Compares all 64 bits, so a difference in the last place fails.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(back)) << text;
  }
}

}  // namespace
}  // namespace services
