// Tests of the result texts and the utilisation colours. The US values are exact multiples of the
// defining factors (NIST SP 811, Appendix B): 1 ft = 0.3048 m, 1 kip = 4448.2216152605 N,
// 1 kip·ft = 1355.8179483314004 N·m, 1 ksi = 6894757.293168361 Pa, 1 kip/ft = 14593.902937206363 N/m;
// the converted numbers were worked with those factors and rounded to four significant digits by
// hand.
#include "ui/results/curves/ResultFormatter.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/BoundedValues.h"
#include "tests/ui/results/curves/Printers.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/results/entry/TextKeys.h"
#include "util/core/TextRegistry.h"

namespace ui::results {
namespace {

using numeric::BoundedDouble;
using numeric::UnitDefinitions;
using Tags = numeric::QuantityKindTags;
using testsupport::F;

// The formatter reads its fixed texts from a process-wide registry, so the suite defines both
// before the first test runs. Tests that show "n/a" or a percentage depend on this setup; the
// colour test further down is a plain TEST and does without it.
class ResultFormatterTest : public ::testing::Test {
 protected:
  // The registry is the process's own; its two texts are defined once for every test here.
  static void SetUpTestSuite() {
    auto& registry = util::TextRegistry::Default();
    registry.Define(to_key(ResultFormatText::MissingValue), {{0, "n/a"}});
    // The placeholder takes the finished percentage number, not the ratio: 0.5 becomes "50" and
    // then "50 %".
    registry.Define(to_key(ResultFormatText::PercentFormat), {{0, "{0} %"}});
  }

  // Returned by value, so a test can set preferred units on its own copy without touching another
  // test's context. Four significant digits are what turn 133.446648 kN into "133.4 kN".
  static NumberFormatContext Context() {
    NumberFormatContext context;
    context.FormatText = "Scientific";
    context.SignificantDigits = 4;
    return context;
  }
};

TEST_F(ResultFormatterTest, WritesAnSiValueInThePreferredUnitOfItsKind) {
  struct Case {
    const char* source;
    double si;
    std::string_view tag;
    std::optional<numeric::UnitDefinition> preferred;  // none: the kind's SI unit
    const char* expected;
  };
  // Each row gives the value in SI units, whatever unit the text ends up in. 7.62 m divided by
  // 0.3048 is 25, and the expected "25 ft" shows that four significant digits do not pad the
  // number with trailing zeros.
  const Case cases[] = {
      {"7.62 m without a preference", 7.62, Tags::Length, std::nullopt, "7.62 m"},
      {"7.62 m in feet: 25 ft", 7.62, Tags::Length, UnitDefinitions::Foot(), "25 ft"},
      {"30 kip in kN: 133.4", 133446.648457815, Tags::Force, UnitDefinitions::Kilonewton(), "133.4 kN"},
      {"30 kip in kip", 133446.648457815, Tags::Force, UnitDefinitions::Kip(), "30 kip"},
      {"45 kN·m", 45000, Tags::Moment, UnitDefinitions::KilonewtonMetre(), "45 kN·m"},
      {"45 kN·m in kip·ft: 45000 / 1355.818 = 33.19", 45000, Tags::Moment, UnitDefinitions::KipFoot(), "33.19 kip·ft"},
      {"a negative moment keeps its sign", -45000, Tags::Moment, UnitDefinitions::KipFoot(), "-33.19 kip·ft"},
      {"50 ksi in MPa: 344.7", 344737864.65841806, Tags::Stress, UnitDefinitions::Megapascal(), "344.7 MPa"},
      {"50 ksi in ksi", 344737864.65841806, Tags::Stress, UnitDefinitions::KipPerSquareInch(), "50 ksi"},
      {"1 kip/ft in kN/m: 14.59", 14593.902937206363, Tags::ForcePerLength, UnitDefinitions::KilonewtonPerMetre(),
       "14.59 kN/m"},
      {"1 kip/ft in kip/ft", 14593.902937206363, Tags::ForcePerLength, UnitDefinitions::KipPerFoot(), "1 kip/ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new context for each row keeps one row's preferred unit from carrying over into the next,
    // which matters for the row without a preference.
    NumberFormatContext context = Context();
    if (c.preferred) context.Units.SetUnit(c.tag, c.preferred->Key);
    EXPECT_EQ(ResultFormatter::FormatQuantity(context, F(c.si), c.tag), c.expected);
  }
}

// A value smaller than its error bound cannot be told from zero, so its digits must not reach the
// text. The unit is still written, and the negative ratio gives "0 %" without a minus sign.
TEST_F(ResultFormatterTest, AValueWithinItsBoundShowsZero) {
  NumberFormatContext context = Context();
  context.Units.SetUnit(Tags::Moment, UnitDefinitions::KipFoot().Key);
  EXPECT_EQ(ResultFormatter::FormatQuantity(context, BoundedDouble(1e-17, 10), Tags::Moment), "0 kip·ft");
  EXPECT_EQ(ResultFormatter::FormatPercent(BoundedDouble(-1e-17, 10)), "0 %");
}

TEST_F(ResultFormatterTest, NoValueGivesTheCallersTextOrTheMissingText) {
  // The preferences are not read: an unknown kind tag does not fail.
  EXPECT_EQ(ResultFormatter::FormatQuantity(Context(), std::nullopt, "NoSuchTag", "—"), "—");
  EXPECT_EQ(ResultFormatter::FormatQuantity(Context(), std::nullopt, "NoSuchTag"), "n/a");
  // An empty text passed by the caller counts as a text and comes back as it is; only leaving the
  // argument out leads to "n/a".
  EXPECT_EQ(ResultFormatter::FormatPercent(std::nullopt, ""), "");
  EXPECT_EQ(ResultFormatter::FormatPercent(std::nullopt), "n/a");
  EXPECT_EQ(ResultFormatter::MissingValueText(), "n/a");
}

TEST_F(ResultFormatterTest, PercentagesHaveTwoSignificantDigitsRoundedHalfToEven) {
  struct Case {
    double ratio;
    const char* expected;
  };
  // The last three rows are exact ties, since eighths have exact binary values: 12.5 goes down to
  // 12, 37.5 up to 38 and 62.5 down to 62, each time to the even digit. Rounding 99.949 to two
  // digits carries over to 100.
  const Case cases[] = {
      {0.5, "50 %"},    {0.8534, "85 %"},  {0.012345, "1.2 %"}, {1.5, "150 %"},  {0.99949, "100 %"},
      {0.0, "0 %"},     {0.125, "12 %"},   {0.375, "38 %"},     {0.625, "62 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(ResultFormatter::FormatPercent(F(c.ratio)), c.expected);
  }
}

// Ratios from 0 to 0.6 blend the low stop into the mid stop, and ratios outside 0 to 1 take the
// nearer end colour, infinities included. NaN has its own row because it compares false with every
// number and so has no natural place on the scale.
TEST(UtilizationColor, BlendsFromGreenThroughYellowToRed) {
  struct Case {
    const char* source;
    double ratio;
    geometry::ColorRgba expected;
  };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      // Halfway from (38, 168, 116) to (246, 199, 55): 142, 183.5, 85.5, truncated.
      {"0.3: halfway to the mid stop", 0.3, {255, 142, 183, 85}},
      {"-0.2: the low stop", -0.2, UtilizationColor::LowStop},
      {"0: the low stop", 0.0, UtilizationColor::LowStop},
      {"0.6: exactly the mid stop", 0.6, UtilizationColor::MidStop},
      {"1: the high stop", 1.0, UtilizationColor::HighStop},
      {"1.7: the high stop", 1.7, UtilizationColor::HighStop},
      {"+infinity: the high stop", kInf, UtilizationColor::HighStop},
      {"-infinity: the low stop", -kInf, UtilizationColor::LowStop},
      {"NaN: the mid stop", std::numeric_limits<double>::quiet_NaN(), UtilizationColor::MidStop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(UtilizationColor::FromRatio(c.ratio), c.expected);
  }
  // The rows above compare with the constants themselves and would still pass if a stop changed,
  // so the mid and high stops are also checked as plain numbers, alpha first.
  EXPECT_EQ(UtilizationColor::MidStop, (geometry::ColorRgba{255, 246, 199, 55}));
  EXPECT_EQ(UtilizationColor::HighStop, (geometry::ColorRgba{255, 213, 15, 15}));
}

}  // namespace
}  // namespace ui::results
