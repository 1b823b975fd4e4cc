// Tests of composite formatting and custom numeric formats in the invariant and another culture.
#include "numeric/Culture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "numeric/Decimal.h"

namespace numeric {
namespace {

// The separator, minus sign and infinity texts all differ from the invariant ones, so a formatter
// that hard-codes any of them fails the comma column. The minus is U+2212, not the ASCII hyphen.
std::shared_ptr<const Culture> CommaCulture() {
  return std::make_shared<const Culture>("comma", ",", "\u2212", "NaN", "∞", "\u2212∞");
}

TEST(Culture, WritesCustomFormatsWithZeroAndHashPlaceholders) {
  // Expected texts: the decimal value rounded by hand (ties to even on exact binary halves).
  struct Case {
    const char* source;
    double value;
    const char* format;
    const char* invariant;
    const char* comma;
  };
  // A '0' forces a digit and a '#' shows one only if it matters. Rounding comes first: 9.996 under
  // "0.##" becomes 10.00, the two '#' then drop both zeros, and the point goes with them. The sign
  // is also decided after rounding, so -0.001 under "0.00" loses its minus.
  const Case cases[] = {
      {"zeros kept", 1.5, "0.000", "1.500", "1,500"},
      {"trailing zeros dropped", 1.5, "0.###", "1.5", "1,5"},
      {"no decimals left drops the point", 2.0, "0.##", "2", "2"},
      {"point without decimals", 12.0, "0.", "12", "12"},
      {"rounded half to even", 0.125, "0.##", "0.12", "0,12"},
      {"rounded up", 0.126, "0.##", "0.13", "0,13"},
      {"carry into the integer", 9.996, "0.##", "10", "10"},
      {"mixed placeholders", 3.0, "0.0#", "3.0", "3,0"},
      {"optional integer digit", 0.5, "#.##", ".5", ",5"},
      {"padded integer", 7.0, "000", "007", "007"},
      {"more integer digits than placeholders", 123456.0, "0", "123456", "123456"},
      {"negative", -2.25, "0.0", "-2.2", "\u22122,2"},
      {"negative rounding to zero has no sign", -0.001, "0.00", "0.00", "0,00"},
      {"negative zero", -0.0, "0", "0", "0"},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), "0.0", "NaN", "NaN"},
      {"infinity", -std::numeric_limits<double>::infinity(), "0.0", "-Infinity", "\u2212∞"},
      {"large", 1e20, "0.#", "100000000000000000000", "100000000000000000000"},
  };
  const auto comma = CommaCulture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.invariant, Culture::Invariant().FormatNumber(c.value, c.format));
    EXPECT_EQ(c.comma, comma->FormatNumber(c.value, c.format));
  }
  // Integers and Decimals obey the same patterns: -42 has no decimals, yet the '0' after the point
  // writes one and the '#' adds none.
  EXPECT_EQ("-42.0", Culture::Invariant().FormatNumber(std::int64_t{-42}, "0.0#"));
  EXPECT_EQ("\u22121,50", comma->FormatNumber(Decimal::Parse("-1.5"), "0.00"));
  // 2.125 lies midway between 2.12 and 2.13 and goes to the even digit, as the doubles above do.
  EXPECT_EQ("2,12", comma->FormatNumber(Decimal::Parse("2.125"), "0.##"));
}

TEST(Culture, ComposesItemsLiteralsAndEscapedBraces) {
  const auto comma = CommaCulture();
  const std::vector<FormatArg> args = {1.25, std::int64_t{-3}, Decimal::Parse("0.50")};
  // "{{{2}}}" reads as an escaped brace, item 2 and an escaped brace. The E is plain literal text
  // between two items, and the Decimal keeps its trailing zero.
  EXPECT_EQ("1.2E-3 {0.50}", Culture::Invariant().Format("{0:0.#}E{1} {{{2}}}", args));
  EXPECT_EQ("1,2E\u22123 {0,50}", comma->Format("{0:0.#}E{1} {{{2}}}", args));
  EXPECT_EQ("1.25|-3", Culture::Invariant().Format("{0}|{1}", args));
  // Without a pattern a large or small double takes exponent form, whereas "0.#" above writes 1e20
  // out in full.
  EXPECT_EQ("1E+20 1E-07", Culture::Invariant().Format("{0} {1}", std::vector<FormatArg>{1e20, 1e-7}));
}

TEST(Culture, RejectsMalformedFormats) {
  // With a single argument, index 1 is the first one out of range.
  const std::vector<FormatArg> args = {1.0};
  struct Case {
    const char* composite;
    const char* message;
  };
  const Case cases[] = {
      {"{0:0.0", "composite format '{0:0.0': an item without its '}'"},
      {"a}b", "composite format 'a}b': a '}' without its '{'"},
      {"{1}", "composite format '{1}': item '{1}' names argument 1 of 1"},
      {"{x}", "composite format '{x}': item '{x}' does not start with an argument index"},
      {"{0:0,0}", "custom number format '0,0' holds ','; only '0', '#' and one '.' are allowed"},
      {"{0:.}", "custom number format '.' has no digit placeholder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.composite);
    try {
      (void)Culture::Invariant().Format(c.composite, args);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(c.message, e.what());
    }
  }
}

TEST(Culture, CurrentIsTheThreadsOwnElseTheDefaultElseInvariant) {
  // Holds only if no earlier test in this process left a default or a current culture set.
  EXPECT_EQ(".", Culture::Current()->DecimalSeparator());
  const auto comma = CommaCulture();
  Culture::SetDefault(comma);
  std::string seenByOtherThread;
  // The new thread has set no culture of its own, so it falls through to the default. The join
  // comes before the string is read, which keeps the two threads from racing on it.
  std::thread other([&] { seenByOtherThread = Culture::Current()->DecimalSeparator(); });
  other.join();
  EXPECT_EQ(",", seenByOtherThread);

  Culture::SetCurrent(Culture::InvariantShared());
  EXPECT_EQ(".", Culture::Current()->DecimalSeparator());
  // Null removes this thread's own culture, which uncovers the comma default again.
  Culture::SetCurrent(nullptr);
  EXPECT_EQ(",", Culture::Current()->DecimalSeparator());
  // Clearing the default also restores the starting state for tests that run later.
  Culture::SetDefault(nullptr);
  EXPECT_EQ(".", Culture::Current()->DecimalSeparator());
}

}  // namespace
}  // namespace numeric
