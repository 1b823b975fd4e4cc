// Tests of the significant-digit texts of numbers and quantities.
//
// Reference: each expected text is the input's decimal value rounded by hand to the digits asked
// for (ties to even), split into a mantissa and an exponent of the step by hand.
#include "services/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "numeric/Culture.h"
#include "numeric/Decimal.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/CharMap.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"

namespace services {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A culture with a comma separator and the true minus sign, so that neither can pass for the
// invariant one.
std::shared_ptr<const numeric::Culture> CommaCulture() {
  // U+2212 takes three bytes in UTF-8 where the hyphen takes one, so code that assumes a sign of
  // one byte would show up here.
  return std::make_shared<const numeric::Culture>("comma", ",", "\u2212", "NaN", "Infinity", "\u2212Infinity");
}

// The invariant text as the comma culture writes it.
std::string InCommaCulture(std::string_view invariant) {
  std::string out;
  // Works byte by byte, which is sound because the bytes of multi-byte UTF-8 characters never
  // equal a point or a hyphen. "-12.3E-3" gets a comma and two true minus signs, while the raised
  // minus in "10⁻³" is a different character and stays the same in both cultures.
  for (const char c : invariant) {
    if (c == '.') {
      out += ',';
    } else if (c == '-') {
      out += "\u2212";
    } else {
      out += c;
    }
  }
  return out;
}

// Sets the calling thread's culture while it lives.
class CurrentCulture {
 public:
  explicit CurrentCulture(std::shared_ptr<const numeric::Culture> culture) {
    numeric::Culture::SetCurrent(std::move(culture));
  }
  // Goes back to no set culture, not to the one before, so two of these on one thread do not nest:
  // the inner one's end also removes the outer one's culture.
  ~CurrentCulture() { numeric::Culture::SetCurrent(nullptr); }
  // A copy would reset the thread's culture when it ended, while the first object was still in
  // use.
  CurrentCulture(const CurrentCulture&) = delete;
  CurrentCulture& operator=(const CurrentCulture&) = delete;
};

// One row gives the arguments of FormatSignificant and the text expected from it. The same rows
// serve both cultures, as the second test derives its texts from the invariant ones.
struct Case {
  const char* source;
  int digits;
  // Asks for exponents in steps of 3, as in 12.3E-3. With fewer than three digits the step falls
  // back to 1, since a mantissa such as 123 would not fit.
  bool engineering;
  // Writes the exponent as ×10 with raised digits in place of the letter E. It has no effect on
  // texts that need no exponent.
  bool raised;
  // Keeps trailing zeros up to the digits asked for: 0.5 at three digits becomes 0.500 instead of
  // 0.5.
  bool keep;
  double value;
  const char* expected;  // invariant culture
};

// Rounding comes before the choice of exponent: 999999.5 at six digits rounds up to a million and
// becomes 1E6, and 9.9996 at four digits becomes 10.00 when zeros are kept. In engineering form
// the digit count also decides whether a small number stays plain: 0.0012 needs four decimals, so
// three digits give 1.2E-3 and four give 0.0012. Negative zero loses its sign.
const Case kCases[] = {
    {"zero", 3, true, false, false, 0.0, "0"},
    {"negative zero", 3, true, false, false, -0.0, "0"},
    {"negative zero, every flag", 7, true, true, true, -0.0, "0"},
    {"zero, one digit, zeros kept", 1, false, false, true, 0.0, "0"},
    // Engineering, three digits, trailing zeros dropped.
    {"eng 12345.678 plain", 3, true, false, false, 12345.678, "12300"},
    {"eng 0.123456 plain", 3, true, false, false, 0.123456, "0.123"},
    {"eng 0.0123456 exponent -3", 3, true, false, false, 0.0123456, "12.3E-3"},
    {"eng 1234567 exponent 6", 3, true, false, false, 1234567, "1.23E6"},
    {"eng 0.5", 3, true, false, false, 0.5, "0.5"},
    {"eng 0.5 zeros kept", 3, true, false, true, 0.5, "0.500"},
    {"eng 0.0012 needs four decimals", 3, true, false, false, 0.0012, "1.2E-3"},
    {"eng 0.0012 with four digits is plain", 4, true, false, false, 0.0012, "0.0012"},
    {"eng 0.00025 exponent -6", 3, true, false, false, 0.00025, "250E-6"},
    {"eng 0.25 at 15 digits", 15, true, false, false, 0.25, "0.25"},
    // Raised exponents.
    {"raised -3", 3, true, true, false, 0.0123456, "12.3×10⁻³"},
    {"raised 6", 3, true, true, false, 1234567, "1.23×10⁶"},
    {"raised -300", 3, false, true, false, 1e-300, "1×10⁻³⁰⁰"},
    // Step 1.
    {"step 1 123.4", 3, false, false, false, 123.4, "123"},
    {"step 1 0.05", 3, false, false, false, 0.05, "5E-2"},
    {"step 1 9.9996 at 4 digits", 4, false, false, false, 9.9996, "10"},
    {"step 1 9.9996 at 4 digits, zeros kept", 4, false, false, true, 9.9996, "10.00"},
    {"step 1 1234567 at 7 digits plain", 7, false, false, false, 1234567, "1234567"},
    {"step 1 999999.5 rounds to 1E6", 6, false, false, false, 999999.5, "1E6"},
    {"eng 12345678 at 5 digits", 5, true, false, false, 12345678, "12.346E6"},
    // Digit limits.
    {"20 digits count as 15", 20, false, false, false, 1.0 / 3.0, "0.333333333333333"},
    {"15 digits", 15, false, false, false, 1.0 / 3.0, "0.333333333333333"},
    {"20 digits of pi", 20, false, false, false, 3.14159265358979323846, "3.14159265358979"},
    // Engineering with one or two digits uses step 1.
    {"eng at 2 digits uses step 1", 2, true, false, false, 12345, "1.2E4"},
    {"eng at 1 digit uses step 1", 1, true, false, false, 0.05, "5E-2"},
    // Non-finite values.
    {"NaN", 3, true, false, false, kNaN, "NaN"},
    {"+infinity", 3, true, true, true, kInf, "Infinity"},
    {"-infinity", 3, false, false, false, -kInf, "-Infinity"},
    // Negative values: the mantissa is negative, the exponent keeps its sign.
    {"negative, negative exponent", 3, true, false, false, -0.0123456, "-12.3E-3"},
    {"negative, positive exponent", 3, false, false, false, -1234567, "-1.23E6"},
    {"negative plain", 3, true, false, true, -0.5, "-0.500"},
    // Rounding to significant digits underneath (ties to even on the exact binary value).
    {"123456 to 3 digits, eng", 3, true, false, false, 123456, "123000"},
    {"123456 to 3 digits, step 1", 3, false, false, false, 123456, "1.23E5"},
    {"-0.00123456 to 3 digits", 3, true, false, false, -0.00123456, "-1.23E-3"},
    {"2.5 to 1 digit is 2", 1, false, false, false, 2.5, "2"},
    {"1.25 to 2 digits is 1.2", 2, false, false, true, 1.25, "1.2"},
    {"1e-300 does not underflow", 3, false, false, false, 1e-300, "1E-300"},
    {"1e300 does not overflow", 3, true, false, false, 1e300, "1E300"},
    // The fewest digits that reproduce a value decide whether 10^-step is written plainly.
    {"123.456 at 15 digits", 15, false, false, false, 123.456, "123.456"},
    {"0.1 at 15 digits, eng", 15, true, false, false, 0.1, "0.1"},
};

TEST(NumberText, WritesSignificantDigitsInTheInvariantCulture) {
  const CurrentCulture comma(CommaCulture());  // must not leak into invariant texts
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    // The fourth argument is false here, which asks for the invariant culture although the thread
    // has another one set.
    EXPECT_EQ(c.expected, NumberText::FormatSignificant(c.digits, c.engineering, c.raised, false, c.keep, c.value));
  }
}

TEST(NumberText, WritesSignificantDigitsInACommaDecimalCulture) {
  const CurrentCulture comma(CommaCulture());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    // The same call with the fourth argument true follows the thread's culture, for the signs of
    // mantissa and exponent as well as for the separator.
    EXPECT_EQ(InCommaCulture(c.expected),
              NumberText::FormatSignificant(c.digits, c.engineering, c.raised, true, c.keep, c.value));
  }
}

TEST(NumberText, RejectsADigitCountBelowOne) {
  for (const int digits : {0, -3}) {
    try {
      (void)NumberText::FormatSignificant(digits, false, false, false, false, 1.5);
      // Records the failure and goes on with the next count, where FAIL would leave the whole
      // test.
      ADD_FAILURE() << "no failure for " << digits;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ("no number patterns for " + std::to_string(digits) + " significant digits; 1 to 15 are available",
                e.what());
    }
  }
}

TEST(NumberText, LowerLevelMisuseFailsThroughTheStrictGuard) {
  // Makes four patterns, for three decimals down to none. They fit calls with three digits and
  // neither of the two calls below.
  const auto patterns = NumberText::BuildPatterns(3, false);
  try {
    (void)NumberText::FormatWithExponent(2, 3, false, false, patterns, 1.0);
    ADD_FAILURE() << "no failure";
  } catch (const StrictGuardFailure& e) {
    // Four patterns do not fit two digits either, so this message shows that the step is checked
    // before the number of patterns.
    EXPECT_STREQ("the significant digits 2 are fewer than the exponent step 3", e.what());
  }
  try {
    (void)NumberText::FormatWithExponent(4, 1, false, false, patterns, 1.0);
    ADD_FAILURE() << "no failure";
  } catch (const StrictGuardFailure& e) {
    // A number with n digits may need from 0 to n decimals, hence n + 1 patterns: 5 for four
    // digits.
    EXPECT_STREQ("number patterns for 4 digits must be 5, not 4", e.what());
  }
  double m = 0;
  int e = 0;
  try {
    // The mantissa and exponent come back through the last two arguments. NaN has neither, so it
    // has to be turned away before this point, as the non-finite rows of the table show
    // FormatSignificant doing.
    NumberText::SplitExponent(1, 3, kNaN, m, e);
    ADD_FAILURE() << "no failure";
  } catch (const StrictGuardFailure& failure) {
    EXPECT_STREQ("a number to split into mantissa and exponent must be finite", failure.what());
  }
}

TEST(NumberText, BuildsOnePatternPerDecimalCount) {
  // The patterns run from the greatest number of decimals down to none. A # drops a trailing zero
  // and a 0 keeps it, which is all that the second argument changes.
  EXPECT_EQ((std::vector<std::string>{"{0:0.##}", "{0:0.#}", "{0:0.}"}), NumberText::BuildPatterns(2, false));
  EXPECT_EQ((std::vector<std::string>{"{0:0.0}", "{0:0.}"}), NumberText::BuildPatterns(1, true));
  // A count of -1 gives an empty list and not a failure.
  EXPECT_TRUE(NumberText::BuildPatterns(-1, true).empty());
}

TEST(NumberText, MapsExponentsToRaisedAndLoweredCharacters) {
  EXPECT_EQ("⁻¹²", NumberText::ExponentText(-12));
  EXPECT_EQ("⁰", NumberText::ExponentText(0));
  // Digits and the minus sign are lowered; the x has no lowered form in the map and passes
  // through.
  EXPECT_EQ("x₁₀₋₃", NumberText::MapSecondText("x10-3"));
  EXPECT_EQ("¹⁰a", NumberText::MapExponentText("10a"));  // unmapped characters stay
}

TEST(CharMap, MapsCodePointsAndRejectsTextsOfDifferentLengths) {
  // Accented letters take two bytes in UTF-8, so a and é pair with ñ and b only when characters
  // are counted. Pairing bytes would split them.
  const CharMap map("aé", "ñb");
  EXPECT_EQ(U'ñ', map.Map(U'a'));
  EXPECT_EQ(U'b', map.Map(U'é'));
  EXPECT_EQ(U'z', map.Map(U'z'));
  EXPECT_EQ("ñzb", map.MapText("azé"));
  try {
    // Both texts are three bytes long, so only a count of characters finds the difference between
    // 3 and 2.
    const CharMap bad("abc", "éf");
    ADD_FAILURE() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("character map texts differ in length: 3 and 2 characters", e.what());
  }
}

TEST(TextRecord, NamesEngineeringNotationByOrdinalComparison) {
  // The name must match in case as well: the lower-case spelling in the next line is not
  // engineering notation, and neither is an empty record.
  EXPECT_TRUE(TextRecord::CompareToDefault(TextRecord("Engineering", 3)));
  EXPECT_FALSE(TextRecord::CompareToDefault(TextRecord("engineering", 3)));
  EXPECT_FALSE(TextRecord::CompareToDefault(TextRecord()));
}

// Units from the catalogue: 1 kN = 1000 N, 1 kip = 4448.2216152605 N, 1 m = 1000 mm.
using U = numeric::UnitDefinitions;

TEST(NumberText, FormatsAQuantityInTheUnitTheCallerWants) {
  const CurrentCulture comma(CommaCulture());
  const TextRecord sci("Scientific", 3);
  const TextRecord eng("Engineering", 3);
  auto preferences = numeric::UnitPreferences::Create();
  // Sets a unit for force other than the quantity's own display unit, so the two sources of a unit
  // give different texts below.
  preferences.SetUnit(numeric::QuantityKindTags::Force, U::Kip().Key);
  // 12.3456 N = 0.0123456 kN = 0.0027754 kip.
  const auto force = numeric::Quantity(U::Newton().Key, U::Kilonewton().Key, 12.3456);

  struct QuantityCase {
    const char* source;
    // Without a value the tag comes from the quantity's own kind, so the third and fourth rows
    // arrive at the same unit by different ways.
    std::optional<std::string_view> tag;
    // The separator is the space between number and unit; useOwn takes the quantity's display unit
    // and leaves the preferences aside.
    bool separator, twoDigits, showUnit, useOwn;
    const TextRecord* format;
    const char* expected;
  };
  // The value is 0.0123456 kN, which is 1.23E-2 with step 1 and 12.3E-3 with step 3. In kip it is
  // 0.0027754, so three digits give 2.78E-3 and two give 2.8E-3. In the last row the separator is
  // asked for, but without a unit nothing is written after the number.
  const QuantityCase cases[] = {
      {"own display unit wins", std::nullopt, true, false, true, true, &sci, "1,23E\u22122 kN"},
      {"own display unit, engineering", std::nullopt, true, false, true, true, &eng, "12,3E\u22123 kN"},
      {"preferred unit from the kind's tag", std::nullopt, true, false, true, false, &sci, "2,78E\u22123 kip"},
      {"given tag, no separator", numeric::QuantityKindTags::Force, false, false, true, false, &sci, "2,78E\u22123kip"},
      {"two digits", std::nullopt, true, true, true, false, &sci, "2,8E\u22123 kip"},
      {"no unit, no separator", std::nullopt, true, false, false, false, &sci, "2,78E\u22123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, NumberText::FormatQuantity(force, c.tag, &preferences, *c.format, c.separator, c.twoDigits,
                                                     c.showUnit, c.useOwn, false));
  }

  // Without a choice for the tag the preferences give the kind's base unit.
  const auto empty = numeric::UnitPreferences::Create();
  // 2500 mm is 2.5 m, so the expected text shows both the conversion and the choice of the metre.
  const auto length = numeric::Quantity(U::Millimetre().Key, 2500);
  EXPECT_EQ("2,5 m", NumberText::FormatQuantity(length, numeric::QuantityKindTags::SectionLength, &empty, sci, true,
                                               false, true, false, false));
  // With useOwn false the unit has to come from the preferences, so a null pointer is refused. No
  // tag was passed, and the message names the one found from the quantity.
  try {
    (void)NumberText::FormatQuantity(force, std::nullopt, nullptr, sci, true, false, true, false, false);
    ADD_FAILURE() << "no failure";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ("unit preferences are required to format a quantity of kind tag 'Force'", e.what());
  }
}

TEST(NumberText, FormatsAQuantityValueInItsDisplayUnit) {
  const auto force = numeric::Quantity(U::Newton().Key, U::Kilonewton().Key, 1500);
  const TextRecord sci("Scientific", 4);
  // 1500 N is 1.5 kN, and four digits with zeros kept give 1.500. No culture is set for the thread
  // in this test, and the texts have a point.
  EXPECT_EQ("1.500 kN", NumberText::FormatQuantityValue(force, sci, true, false, false, std::nullopt, true));
  EXPECT_EQ("1.5", NumberText::FormatQuantityValue(force, sci, false, false, false, 2, false));
}

TEST(NumberText, ValueTextsUseTheRecordAndTheCurrentCulture) {
  const CurrentCulture comma(CommaCulture());
  const TextRecord eng("Engineering", 3);
  EXPECT_EQ("12,3E\u22123", NumberText::FormatValue(eng, false, false, 0.0123456));
  EXPECT_EQ("12,3×10⁻³", NumberText::FormatValue(eng, true, false, 0.0123456));
  EXPECT_EQ("1,2E\u22122", NumberText::FormatValue(eng, false, true, 0.0123456));  // two digits: step 1
  // One digit more than the record's three makes four, and trailing zeros are kept, so 0.5 becomes
  // 0.5000 in the comma form.
  EXPECT_EQ("0,5000", NumberText::FormatWithExtraDigits(1, eng, 0.5));
}

TEST(NumberText, WritesTheKeypadsFixedDecimals) {
  struct FixedCase {
    const char* source;
    const char* value;
    int decimals;
    bool appendSeparator, prependNegativeSign;
    const char* invariant;
  };
  // The typed separator stays even when no decimal follows it, so that "12." can be shown while
  // the user is still typing. The tie 0.125 goes to the even 0.12, with the sign then put in
  // front, and a count of -1 is treated as 0.
  const FixedCase cases[] = {
      {"12, no decimals, separator typed", "12", 0, true, false, "12."},
      {"12, no decimals", "12", 0, false, false, "12"},
      {"two decimals kept", "3.5", 2, false, false, "3.50"},
      {"rounded to even", "0.125", 2, false, true, "-0.12"},
      {"negative count as none", "7", -1, false, false, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Parsed from text into a decimal, so 0.125 is an exact tie and the rounding to even is really
    // put to the test.
    const auto value = numeric::Decimal::Parse(c.value);
    // FormatFixed takes no culture argument and follows the thread. This check must therefore
    // stand before the comma culture is set, and the end of the loop body removes that culture
    // again for the next row.
    EXPECT_EQ(c.invariant, NumberText::FormatFixed(value, c.decimals, c.appendSeparator, c.prependNegativeSign));
    const CurrentCulture comma(CommaCulture());
    EXPECT_EQ(InCommaCulture(c.invariant),
              NumberText::FormatFixed(value, c.decimals, c.appendSeparator, c.prependNegativeSign));
    // The suffix is the current culture's decimal separator, the same character that the first row
    // appends.
    EXPECT_EQ(",", NumberText::CultureSuffix());
  }
}

}  // namespace
}  // namespace services
