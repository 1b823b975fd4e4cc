// Tests of Decimal: exact decimal arithmetic, rounding to even at the 96-bit / 28-decimal
// limits, text and double conversions, and the overflow and division failures.
//
// Expected values are exact decimal arithmetic worked by hand (or with exact fractions); the
// limit 2^96 − 1 = 79228162514264337593543950335.
#include "numeric/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>

#include "tests/support/TestSupport.h"

namespace numeric {

// Failure messages show the number, not its bytes.
void PrintTo(const Decimal& d, std::ostream* out) { *out << d.ToString(); }

namespace {

using D = Decimal;

// Integers convert implicitly because they fit exactly. A double does not, since that conversion
// rounds to fifteen digits and should be visible in the code as FromDouble.
static_assert(std::is_convertible_v<int, D>);
static_assert(std::is_convertible_v<std::int64_t, D>);
static_assert(!std::is_convertible_v<double, D>);
// The 96-bit coefficient takes 12 bytes, which leaves four for the scale and the sign.
static_assert(sizeof(D) == 16);

D P(const char* text) { return D::Parse(text); }

TEST(Decimal, TextRoundTripsKeepTheScaleAndRoundExtraDecimalsToEven) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Zero loses its sign but keeps its scale, so "-0.000" gives "0.000". In the last case 30 digits
  // are one too many: the final 5 is a tie, the 9 before it is odd, so it rounds up and the carry
  // runs through to give 679.0.
  const Case cases[] = {
      {"1.50", "1.50"},
      {"-0.000", "0.000"},
      {"+12", "12"},
      {".5", "0.5"},
      {"5.", "5"},
      {"-0.0001", "-0.0001"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      // 29 decimals: the 29th digit (9) rounds the 28th up.
      {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
      // 29 decimals ending in an exact half: ties to even.
      {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
      {"0.00000000000000000000000000035", "0.0000000000000000000000000004"},
      // Non-zero digits after the half break the tie.
      {"0.000000000000000000000000000250000000000000000000000000001", "0.0000000000000000000000000003"},
      // 30 significant digits: the coefficient limit drops the last decimal.
      {"7922816251426433759354395033.54", "7922816251426433759354395033.5"},
      // Rounding up would reach 2^96: the largest coefficient is the nearest number.
      {"7922816251426433759354395033.55", "7922816251426433759354395033.5"},
      {"-7922816251426433759354395033.59", "-7922816251426433759354395033.5"},
      {"1234567890123456789012345678.95", "1234567890123456789012345679.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, D::Parse(c.text).ToString());
  }
}

TEST(Decimal, MalformedOrOversizedTextFails) {
  // A point needs a digit on at least one side: ".5" and "5." are accepted above, a lone "." is
  // not. Exponents, spaces and hexadecimal are refused as well.
  for (const char* text : {"", "-", ".", "1.2.3", "1e5", " 1", "1 ", "abc", "--1", "0x10"}) {
    SCOPED_TRACE(text);
    // TryParse answers both kinds of failure with an empty result. Parse tells them apart:
    // invalid_argument for malformed text, overflow_error for a number that is too large.
    EXPECT_FALSE(D::TryParse(text).has_value());
    try {
      (void)D::Parse(text);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ("Decimal: not a decimal number: \"" + std::string(text) + "\"", e.what());
    }
  }
  // The first text is 2^96, one past the limit. The second is a tie between the odd maximum and
  // 2^96; the even neighbour wins and does not fit.
  for (const char* text : {"79228162514264337593543950336", "79228162514264337593543950335.5",
                           "100000000000000000000000000000000000000000000"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(D::TryParse(text).has_value());
    EXPECT_THROW((void)D::Parse(text), std::overflow_error);
  }
}

TEST(Decimal, ArithmeticIsExactAndRoundsToEvenAtTheLimits) {
  struct Case {
    const char* source;
    // The result is computed while the table is being built, so an operation that throws ends the
    // test before any case is compared.
    D actual;
    const char* expected;
  };
  // Sums take the larger scale and products add the scales, until the 28-decimal limit forces
  // rounding. A quotient gains decimals only until it is exact: 1 / 4 stops at 0.25, while 1.00 /
  // 1 keeps the two it came with. At the last place, 15 x 0.1 leaves 1.5 units and 25 x 0.1 leaves
  // 2.5; both ties go to the even 2.
  const Case cases[] = {
      {"0.1 + 0.2", P("0.1") + P("0.2"), "0.3"},
      {"sum keeps the larger scale", P("1.50") + D(1), "2.50"},
      {"exact cancellation", D(1) - P("1.0"), "0.0"},
      {"difference changes sign", P("0.25") - P("1.5"), "-1.25"},
      {"product adds scales", P("2.5") * P("1.5"), "3.75"},
      {"product sign", P("-0.5") * P("4"), "-2.0"},
      {"1e14 x 1e14 fits", D(100000000000000LL) * D(100000000000000LL), "10000000000000000000000000000"},
      // (1 + 1e-28)^2 = 1 + 2e-28 + 1e-56: the 1e-56 is dropped.
      {"square rounded to 28 decimals", P("1.0000000000000000000000000001") * P("1.0000000000000000000000000001"),
       "1.0000000000000000000000000002"},
      {"1.5e-29 ties to even (up)", P("0.0000000000000000000000000015") * P("0.1"), "0.0000000000000000000000000002"},
      {"2.5e-29 ties to even (down)", P("0.0000000000000000000000000025") * P("0.1"), "0.0000000000000000000000000002"},
      {"underflow to zero", P("0.0000000000000000000000000001") * P("0.0000000000000000000000000001"),
       "0.0000000000000000000000000000"},
      {"max + 0.4 rounds back to max", D::MaxValue + P("0.4"), "79228162514264337593543950335"},
      {"1 / 4 stops when exact", D(1) / D(4), "0.25"},
      {"10 / 2", D(10) / D(2), "5"},
      {"1.00 / 1 keeps the scale difference", P("1.00") / D(1), "1.00"},
      {"1 / 0.01 scales the dividend", D(1) / P("0.01"), "100"},
      {"1 / 3 to 28 decimals", D(1) / D(3), "0.3333333333333333333333333333"},
      {"2 / 3 rounds the last decimal", D(2) / D(3), "0.6666666666666666666666666667"},
      {"-2 / 3", D(-2) / D(3), "-0.6666666666666666666666666667"},
      {"max / 3 is exact", D::MaxValue / D(3), "26409387504754779197847983445"},
      // 1 / 3e-28 = 3333333333333333333333333333.33…: 29 digits fit, the 30th rounds.
      {"quotient limited by the coefficient", D(1) / P("0.0000000000000000000000000003"),
       "3333333333333333333333333333.3"},
      {"negation", -P("2.50"), "-2.50"},
      {"negated zero stays positive", -P("0.0"), "0.0"},
      {"Abs", D::Abs(P("-7.25")), "7.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Compared as text because == ignores the scale and would accept "2.5" for "2.50".
    EXPECT_EQ(c.expected, c.actual.ToString());
  }
}

TEST(Decimal, OverflowAndDivisionByZeroFail) {
  struct Case {
    const char* source;
    // A function pointer delays the operation until the loop calls it inside the try block. Stored
    // as results, these would throw while the table is being built.
    D (*operation)();
  };
  // The maximum is odd, so adding 0.5 is a tie that goes up to 2^96 and overflows, where adding
  // 0.4 above came back to the maximum. 1e15 x 1e14 is 1e29, past about 7.9e28, while 1e14 x 1e14
  // still fits.
  const Case overflows[] = {
      {"max + 1", [] { return D::MaxValue + D(1); }},
      {"max + 0.5 rounds up past the limit", [] { return D::MaxValue + P("0.5"); }},
      {"min - 1", [] { return D::MinValue - D(1); }},
      {"max x 2", [] { return D::MaxValue * D(2); }},
      {"1e15 x 1e14", [] { return D(1000000000000000LL) * D(100000000000000LL); }},
      {"max / 1e-28", [] { return D::MaxValue / P("0.0000000000000000000000000001"); }},
  };
  for (const Case& c : overflows) {
    SCOPED_TRACE(c.source);
    try {
      (void)c.operation();
      ADD_FAILURE() << "no failure";
    } catch (const std::overflow_error& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("Decimal overflow")) << e.what();
    }
  }
  try {
    (void)(P("1.5") / P("0.00"));
    ADD_FAILURE() << "no failure";
  } catch (const DivideByZeroError& e) {
    // A zero with decimals is still a zero divisor, and the message shows both operands with their
    // scales.
    EXPECT_STREQ("Decimal division by zero: 1.5 / 0.00", e.what());
  }
}

TEST(Decimal, ComparisonAndHashIgnoreTheScale) {
  EXPECT_EQ(P("1.5"), P("1.50"));
  // Equal numbers must hash alike, so the hash has to be the same for 15 at scale 1 and 1500 at
  // scale 3.
  EXPECT_EQ(std::hash<D>{}(P("1.5")), std::hash<D>{}(P("1.500")));
  EXPECT_EQ(P("0.000").GetHashCode(), D(0).GetHashCode());
  EXPECT_EQ(P("-0.0"), D(0));
  EXPECT_LT(D(-1), D(0));
  EXPECT_LT(P("-0.1"), P("0.01"));
  // Scales must be aligned before comparing: -200 against -199 hundredths. The bare coefficients
  // -2 and -199 would give the opposite order.
  EXPECT_LT(P("-2"), P("-1.99"));
  // This pair and the one at the maximum below each become one and the same double, so a
  // comparison through doubles would call them equal.
  EXPECT_GT(P("1.0000000000000000000000000001"), D(1));
  EXPECT_LT(D::MinValue, D::MaxValue);
  EXPECT_GT(D::MaxValue, P("79228162514264337593543950334"));
}

TEST(Decimal, ConvertsFromDoubleAtFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Fifteen digits remove binary noise, so 0.30000000000000004 becomes 0.3, but they also cost a
  // large integer its last digits. Below the 28th decimal, 1e-29 is under half a unit and
  // vanishes, while 1.5e-28 is a tie that goes to 2.
  const Case cases[] = {
      {0.1, "0.1"},
      {0.30000000000000004, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {123456789012345678.0, "123456789012346000"},
      {-2.5e-5, "-0.000025"},
      {-0.0, "0"},
      {1e-29, "0"},
      {1.5e-28, "0.0000000000000000000000000002"},
      // The largest double below 2^96, 79228162514264328797450928128, at 15 digits.
      {7.922816251426433e28, "79228162514264300000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.expected, D::FromDouble(c.value).ToString());
  }
  // The first value is 2^96, the double right after the last one accepted above. NaN is reported
  // through the same overflow error as the infinities.
  const struct {
    double value;
    const char* text;
  } bad[] = {{7.922816251426434e28, "7.922816251426434e+28"},
             {-7.922816251426434e28, "-7.922816251426434e+28"},
             {std::numeric_limits<double>::infinity(), "Infinity"},
             {std::numeric_limits<double>::quiet_NaN(), "NaN"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    testsupport::ExpectFailure<std::overflow_error>(
        [&] { (void)D::FromDouble(b.value); },
        std::string("Decimal overflow: the double ") + b.text + " lies outside \u00B179228162514264337593543950335");
  }
}

TEST(Decimal, ConvertsToTheNearestDoubleAndToIntegers) {
  struct Case {
    const char* text;
    double expected;
  };
  // The maximum has no double of its own and becomes 2^96, a value FromDouble would refuse, so the
  // way back is closed. 0.30000000000000004 keeps its 17 digits in this direction, unlike in
  // FromDouble.
  const Case cases[] = {
      {"0.1", 0.1},
      {"0.3", 0.3},
      {"-1.5", -1.5},
      {"0.30000000000000004", 0.30000000000000004},
      {"79228162514264337593543950335", 7.922816251426434e28},
      {"0.0000000000000000000000000001", 1e-28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, D::Parse(c.text).ToDouble());
  }
  // The magnitude 2^63 is one more than the largest int64, so the minimum cannot be handled by
  // converting a positive value and negating it. The constructor faces the same edge in the other
  // direction.
  EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), P("-9223372036854775808").ToInt64());
  // The fraction is cut towards zero; rounding would give -13.
  EXPECT_EQ(-12, P("-12.9").ToInt64());
  EXPECT_EQ("-9223372036854775808", D(std::numeric_limits<std::int64_t>::min()).ToString());
  EXPECT_EQ("18446744073709551615", D(std::numeric_limits<std::uint64_t>::max()).ToString());
  EXPECT_THROW((void)P("9223372036854775808").ToInt64(), std::overflow_error);
  EXPECT_THROW((void)P("2147483648").ToInt32(), std::overflow_error);
  // The fraction goes before the range check, so .7 beyond the minimum still fits. The expected
  // value is written as a difference because 2147483648 is not an int literal.
  EXPECT_EQ(-2147483647 - 1, P("-2147483648.7").ToInt32());
}

TEST(Decimal, RoundsToDecimalsAndWritesFixedText) {
  struct Case {
    const char* text;
    int decimals;
    MidpointRounding mode;
    const char* rounded;
  };
  // A tie needs nothing after the 5: 1.225 goes to the even 1.22, but 1.2250001 goes up to 1.23.
  // Round does not pad, so 1.5 at three decimals stays "1.5". In the last case 9.995 ties, the 9
  // is odd, and the carry gives 10.00.
  const Case cases[] = {
      {"2.5", 0, MidpointRounding::ToEven, "2"},
      {"3.5", 0, MidpointRounding::ToEven, "4"},
      {"-2.5", 0, MidpointRounding::ToEven, "-2"},
      {"2.5", 0, MidpointRounding::AwayFromZero, "3"},
      {"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
      {"1.2345", 2, MidpointRounding::ToEven, "1.23"},
      {"1.235", 2, MidpointRounding::ToEven, "1.24"},
      {"1.225", 2, MidpointRounding::ToEven, "1.22"},
      {"1.2250001", 2, MidpointRounding::ToEven, "1.23"},
      {"1.5", 3, MidpointRounding::ToEven, "1.5"},
      {"-0.004", 2, MidpointRounding::ToEven, "0.00"},
      {"9.995", 2, MidpointRounding::ToEven, "10.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " to " + std::to_string(c.decimals));
    EXPECT_EQ(c.rounded, P(c.text).Round(c.decimals, c.mode).ToString());
  }
  EXPECT_EQ("12", D(12).ToFixedString(0));
  // Fixed text pads to the requested decimals, where Round left 1.5 as it was.
  EXPECT_EQ("1.500", P("1.5").ToFixedString(3));
  EXPECT_EQ("0.00", P("0.004").ToFixedString(2));
  EXPECT_EQ("-1.23", P("-1.2345").ToFixedString(2));
  // Fixed text also sends ties to even: 0.5 lies between 0 and 1 and gives 0.
  EXPECT_EQ("0", P("0.5").ToFixedString(0));
  EXPECT_EQ("-12", P("-12.75").Truncate().ToString());
  // Normalized drops trailing zeros, so the value stays equal and only its scale changes.
  EXPECT_EQ("1.5", P("1.5000").Normalized().ToString());
  // 29 is the first count past the largest scale, and it is refused even though 1 would need no
  // rounding.
  try {
    (void)D(1).Round(29);
    ADD_FAILURE() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("Decimal: decimals must lie in 0..28, got 29", e.what());
  }
}

}  // namespace
}  // namespace numeric
