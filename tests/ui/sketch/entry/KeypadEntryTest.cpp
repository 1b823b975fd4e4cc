// KeypadEntry: loading numbers into digits and back exactly, the keys, and the values it refuses
// to load.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "numeric/Decimal.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/sketch/entry/KeypadEntry.h"

namespace ui::sketch {
namespace {

using numeric::Decimal;

// Fills an entry in two ways, by Load from a number and by Type through the key methods, then
// reads it back through ToValue as an exact decimal and a double. The table tests build a fresh
// entry for each row, so no row depends on the one before. Load changes the optional decimal it is
// given, which is why a named variable is passed: it comes back as the magnitude loaded, or empty
// where the value is refused. Doubles are compared by bit pattern where the sign of a zero counts.
KeypadEntry Loaded(std::optional<double> value) {
  KeypadEntry entry;
  std::optional<Decimal> exact;
  entry.Load(exact, value);
  return entry;
}

// Presses keys: digits, '.' for the point, '-' for the sign key, '<' for backspace.
void Type(KeypadEntry& entry, const std::string& keys) {
  for (const char key : keys) {
    if (key == '.') {
      entry.BeginFraction();
    } else if (key == '-') {
      entry.ToggleSign();
    } else if (key == '<') {
      entry.Backspace();
    } else {
      // Every other character is taken as a digit by its distance from '0', so key strings must
      // hold nothing else: an 'a' would arrive as 49, outside 0 to 9.
      entry.AppendDigit(key - '0');
    }
  }
}

// Joins the digits in list order and trims nothing: 0, 0, 7 reads "007", and an empty list gives
// an empty string.
std::string DigitText(const DigitList& digits) {
  std::string text;
  for (const std::int32_t d : digits) text += static_cast<char>('0' + d);
  return text;
}

// Two rows show different bounds. 1/3 is cut to eleven fraction digits, twelve digits with its
// leading 0, while 123456789012345 keeps all fifteen integer digits, more than the keys can type.
TEST(KeypadEntry, LoadsAndGivesBackTheSameNumberExactly) {
  struct Case {
    double value;
    const char* integerDigits;
    const char* fractionDigits;
    const char* exact;
  } const cases[] = {
      {0.0, "0", "", "0"},
      {-0.0, "0", "", "0"},
      {12.5, "12", "5", "12.5"},
      {0.001, "0", "001", "0.001"},
      {123456789012.0, "123456789012", "", "123456789012"},
      // The double nearest 2.675 lies below it (2.67499999999999982236431605997495353221893310546875);
      // fifteen significant digits give back what was typed.
      {2.675, "2", "675", "2.675"},
      {-7.25, "7", "25", "-7.25"},
      {1.0 / 3.0, "0", "33333333333", "0.33333333333"},
      {123456789012345.0, "123456789012345", "", "123456789012345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    KeypadEntry entry;
    std::optional<Decimal> exact;
    entry.Load(exact, c.value);
    EXPECT_FALSE(entry.HoldsRefusedValue());
    EXPECT_EQ(c.integerDigits, DigitText(entry.Digits().IntegerDigits));
    EXPECT_EQ(c.fractionDigits, DigitText(entry.Digits().FractionDigits));
    // An empty fraction text begins with its terminator, so a whole number must leave the entry in
    // the integer part, and 12.5 must leave it in the fraction.
    EXPECT_EQ(*c.fractionDigits == '\0' ? EntryPart::Integer : EntryPart::Fraction, entry.Part());
    // The caller's exact becomes the magnitude loaded: the double to 15 significant digits.
    const Decimal magnitude = Decimal::FromDouble(std::fabs(c.value));
    EXPECT_EQ(magnitude, exact);
    const EntryValue value = entry.ToValue();
    ASSERT_TRUE(value.Number);
    EXPECT_EQ(c.exact, value.Number->Exact.ToString());
    // The sign bit is read because -0.0 < 0 is false, and the exact text of that row is a plain
    // "0".
    EXPECT_EQ(!std::signbit(c.value), value.IsPositive);
    // True for 2.675, whose digits are all held. False for 1/3, where the magnitude has fifteen 3s
    // and the entry eleven, so the original double cannot come back. Abs is needed because the
    // magnitude has no sign, while Exact is -7.25 in that row.
    if (magnitude == Decimal::Abs(value.Number->Exact)) {
      // Every digit was held: the same double comes back, the sign of -0.0 included.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(c.value), std::bit_cast<std::uint64_t>(value.Number->Value));
    }
  }
}

// Digits past the twelfth are ignored, counting both parts and leading zeros: 000000000007.5 has
// no room for the 5, so its point stays pending. The point takes a backspace of its own: in 12.5<<
// the first removes the 5 and the second the point, and it takes a third to reach the 2.
TEST(KeypadEntry, KeysBuildTheNumberDigitByDigit) {
  struct Case {
    const char* keys;
    const char* integerDigits;
    const char* fractionDigits;
    EntryPart part;
    // Absent: ToValue has no number.
    const char* exact;
    // Not looked at where exact is null; the 0 in those rows is a filler.
    double value;
    // True once the point is pressed and while no fraction digit has been accepted.
    bool pointPending;
    // True for a minus without digits, even with a point after it: "-" and "-.", but not "-2.50".
    bool bareMinus;
  } const cases[] = {
      {"12.5", "12", "5", EntryPart::Fraction, "12.5", 12.5, false, false},
      {"12.5<<", "12", "", EntryPart::Integer, "12", 12, false, false},
      {"12.5<<<", "1", "", EntryPart::Integer, "1", 1, false, false},
      {"1234567890123", "123456789012", "", EntryPart::Integer, "123456789012", 123456789012.0, false, false},
      {"1.234567890123", "1", "23456789012", EntryPart::Fraction, "1.23456789012", 1.23456789012, false, false},
      {"007", "007", "", EntryPart::Integer, "7", 7, false, false},
      {"000000000007.5", "000000000007", "", EntryPart::Fraction, "7", 7, true, false},
      {".", "", "", EntryPart::Fraction, "0", 0, true, false},
      {"..5", "", "5", EntryPart::Fraction, "0.5", 0.5, false, false},
      {"-.", "", "", EntryPart::Fraction, "0", -0.0, true, true},
      {"-", "", "", EntryPart::Integer, nullptr, 0, false, true},
      {"--", "", "", EntryPart::Integer, nullptr, 0, false, false},
      {"-2.50", "2", "50", EntryPart::Fraction, "-2.5", -2.5, false, false},
      {"<<", "", "", EntryPart::Integer, nullptr, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KeypadEntry entry;
    Type(entry, c.keys);
    EXPECT_EQ(c.integerDigits, DigitText(entry.Digits().IntegerDigits));
    EXPECT_EQ(c.fractionDigits, DigitText(entry.Digits().FractionDigits));
    EXPECT_EQ(c.part, entry.Part());
    EXPECT_EQ(c.pointPending, entry.IsPointPending());
    EXPECT_EQ(c.bareMinus, entry.IsBareMinus());
    const EntryValue value = entry.ToValue();
    // A lone "-" has no number, while "." already counts as 0. ASSERT leaves the whole test on a
    // mismatch, so the lines below never parse a null text.
    ASSERT_EQ(c.exact != nullptr, value.Number.has_value());
    if (!value.Number) continue;
    EXPECT_EQ(Decimal::Parse(c.exact), value.Number->Exact);
    // Comparing bits tells -0.0 from 0.0, which == does not: "-." must give -0.0 although its
    // exact value is 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.value), std::bit_cast<std::uint64_t>(value.Number->Value));
  }
}

TEST(KeypadEntry, DecimalDigitsSubtractExactlyWhereDoublesDoNot) {
  KeypadEntry a;
  KeypadEntry b;
  Type(a, "0.3");
  Type(b, "0.1");
  const EntryValue x = a.ToValue();
  const EntryValue y = b.ToValue();
  EXPECT_EQ(Decimal::Parse("0.2"), x.Number->Exact - y.Number->Exact);
  // Neither 0.3 nor 0.1 is exact in binary, and their difference lands one step below the double
  // nearest 0.2. The equality is exact on purpose.
  EXPECT_EQ(0.19999999999999998, x.Number->Value - y.Number->Value);
}

TEST(KeypadEntry, ValuesTheDigitsCannotHoldLoadAsAnEmptyEntry) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* source;
    std::optional<Decimal> exact;
    std::optional<double> approximate;
  } const cases[] = {
      {"1e15: sixteen integer digits", std::nullopt, 1e15},
      {"1e19: beyond the 64-bit digits", std::nullopt, 1e19},
      {"1e30: beyond the decimal", std::nullopt, 1e30},
      {"-1e30", std::nullopt, -1e30},
      {"NaN", std::nullopt, std::nan("")},
      {"+inf", std::nullopt, inf},
      {"-inf", std::nullopt, -inf},
      {"an exact value of 28 digits", Decimal::Parse("1234567890123456789012345678"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    KeypadEntry entry;
    // Starting from a minus, whole digits and a fraction makes the checks below show that a
    // refused load clears them all; on a new entry they would pass without any clearing.
    Type(entry, "-12.5");
    // The table is const and Load writes to this argument, so each row hands over a copy.
    std::optional<Decimal> exact = c.exact;
    entry.Load(exact, c.approximate);
    EXPECT_TRUE(entry.HoldsRefusedValue());
    // The last row passes in a 28-digit decimal, and that too must be emptied on refusal.
    EXPECT_FALSE(exact);
    EXPECT_EQ(0, entry.DigitCount());
    EXPECT_EQ(EntryPart::Integer, entry.Part());
    EXPECT_FALSE(entry.ToValue().Number);
    EXPECT_TRUE(entry.ToValue().IsPositive);
    // Typing starts a new number.
    Type(entry, "4");
    EXPECT_FALSE(entry.HoldsRefusedValue());
    EXPECT_EQ(4.0, entry.ToValue().Number->Value);
  }

  // The largest whole part that loads, and nothing at all.
  EXPECT_FALSE(Loaded(999999999999999.0).HoldsRefusedValue());
  // Loading nothing is not a refusal: both cases give no number, and only the flag tells them
  // apart.
  const KeypadEntry empty = Loaded(std::nullopt);
  EXPECT_FALSE(empty.HoldsRefusedValue());
  EXPECT_FALSE(empty.ToValue().Number);
}

TEST(KeypadEntry, TheDigitHelpersRefuseWhatIsNotADigit) {
  EXPECT_EQ("0", DigitText(KeypadEntry::DigitsOf(Decimal::Zero)));
  // The largest decimal, 2^96 - 1, has 29 digits, so this helper is not bound by what an entry can
  // hold.
  EXPECT_EQ("79228162514264337593543950335", DigitText(KeypadEntry::DigitsOf(Decimal::MaxValue)));
  DigitList list{1, 2};
  // The second argument is the total length, not the number of zeros added: two digits padded to 5
  // gain three zeros.
  EXPECT_EQ("00012", DigitText(KeypadEntry::PadLeft(list, 5)));
  // This is 2^63 - 1, the largest signed 64-bit integer. The overflow row below raises its last
  // digit by one.
  EXPECT_EQ(9223372036854775807, KeypadEntry::DigitsToInteger({9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 7}));
  KeypadEntry entry;
  testsupport::ExpectFailures({
      {"the digits of -1", [] { (void)KeypadEntry::DigitsOf(Decimal::MinusOne); },
       testsupport::FailsWith<services::GuardFailure>, "the digits of a negative value were asked for: -1"},
      {"the digit 10", [] { (void)KeypadEntry::DigitOf(10); }, testsupport::FailsWith<services::GuardFailure>,
       "a digit must be 0 to 9, not 10"},
      {"the key -1", [&] { entry.AppendDigit(-1); }, testsupport::FailsWith<services::GuardFailure>,
       "a digit must be 0 to 9, not -1"},
      {"2^63 as digits", [] { (void)KeypadEntry::DigitsToInteger({9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 8}); },
       testsupport::FailsWith<std::overflow_error>, "a number of 19 digits does not fit a 64-bit integer"},
  });
}

}  // namespace
}  // namespace ui::sketch
