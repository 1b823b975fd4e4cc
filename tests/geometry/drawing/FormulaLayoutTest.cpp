// Tests of the formula layout (the inline term flow): its initial state and plain-text form, and
// its measuring, wrapping and drawing with terms and groups. Sizes come from the fixed-metric
// measurer (a text of n characters at size s is 0.5 n s by 1.2 s), so every number below is worked
// by hand from the layout rules.
#include "geometry/drawing/FormulaLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/support/FixedMetrics.h"

namespace geometry {
namespace {

using numeric::DoubleVector;

using FlowProbe = testsupport::FixedMetricTextLog;

FormulaTerm Term(const char* text, bool positive) {
  return FormulaTerm{LabelLayout::InitWithContent(text), DoubleVector::Zero2(), positive};
}

// At 10 points a character is 5 wide and a text 12 high; a label adds its 12 / 10 gap and is
// 1.2 x 12 = 14.4 high, so "a", "bcd" and "efghi" measure 6.2, 16.2 and 26.2. Both signs are one
// character: the sign slot is 5 x 12.
std::shared_ptr<FormulaLayout> ThreeTerms() {
  auto flow = FormulaLayout::Init();
  flow->AddTerm(Term("a", true));
  flow->AddTerm(Term("bcd", true));
  flow->AddTerm(Term("efghi", false));
  return flow;
}

const FontSpec kFont10("Sans", 10);

TEST(FormulaLayout, StartsWithoutTermsWithZeroVectorsAndTheDefaultSpacing) {
  const auto a = FormulaLayout::Init();
  const auto b = FormulaLayout::Init();
  EXPECT_TRUE(a->Terms().empty());
  ASSERT_EQ(2, a->Size().Count());
  ASSERT_EQ(2, a->Origin().Count());
  EXPECT_EQ(0.0, a->Size()[0]);
  EXPECT_EQ(0.0, a->Origin()[1]);
  EXPECT_EQ(4.5, a->TermSpacing());
  EXPECT_EQ(10.0, a->LineIndent());
  // Every layout has vectors of its own: laying one out leaves the other alone.
  EXPECT_FALSE(a->Size().SameObject(b->Size()));
  EXPECT_FALSE(a->Size().SameObject(a->Origin()));
}

TEST(FormulaLayout, WritesTermsWithTheirSignsAndExponents) {
  auto term = [](const char* text, const char* exponent, bool positive) {
    auto label = LabelLayout::InitWithContent(text);
    label->SetSuperscript(exponent);
    return FormulaTerm{label, numeric::DoubleVector::Zero2(), positive};
  };
  FormulaLayout layout;
  layout.AddTerm(term("1.5", "", false));
  layout.AddTerm(term("2 x", "", true));
  layout.AddTerm(term("3 x", "3", false));
  EXPECT_EQ("-1.5 + 2 x - 3 x^3", layout.ToString());
  EXPECT_EQ("", FormulaLayout().ToString());
}

TEST(FormulaLayout, MeasuresThreeTermsOnOneLineAndWrapsTheThirdBelowAtTheLineIndent) {
  testsupport::FixedMetricMeasurer measurer;
  auto flow = ThreeTerms();
  // 6.2 + 4.5, then (5 + 4.5) + 16.2 + 4.5, then (5 + 4.5) + 26.2 + 4.5.
  const DoubleVector one = flow->Measure(measurer, kFont10);
  EXPECT_DOUBLE_EQ(81.1, one.X());
  EXPECT_DOUBLE_EQ(14.4, one.Y());
  EXPECT_EQ(DoubleVector::CreateXY(5, 12), flow->SeparatorSize());
  EXPECT_DOUBLE_EQ(14.4, flow->LineHeight());
  EXPECT_DOUBLE_EQ(16.2, flow->Terms()[1].get().Offset.X());
  EXPECT_FALSE(one.SameObject(flow->Size()));

  // At 60 the third term does not fit after x = 40.9 (40.9 + 26.2 + 5 > 60): two lines, the
  // width is the wrap width.
  flow->SetMaxWidth(60.0);
  const DoubleVector two = flow->Measure(measurer, kFont10);
  EXPECT_DOUBLE_EQ(60.0, two.X());
  EXPECT_DOUBLE_EQ(28.8, two.Y());

  // Drawn with its bottom-left corner at (100, 200): its top is at 171.2; each label's text sits
  // 0.1 x 12 above the bottom of its line. The continuation mark ends the first line, middle
  // aligned; the second line starts at LineIndent + ItemSpacing = 14.5 with the minus sign.
  FlowProbe probe;
  flow->Draw(probe, kFont10, nullptr, 100, 200);
  const std::vector<std::string> expected = {
      "a (100, 184.4)",         "[+] (110.7, 183.2)", "bcd (120.2, 184.4)",
      "\u2026 (140.9, 184.4)", "[\u2212] (114.5, 197.6)", "efghi (124, 198.8)",
  };
  EXPECT_EQ(expected, probe.calls);
}

TEST(FormulaLayout, DrawsTheFirstItemOfAContinuedLineItemSpacingRightOfWhereItWasMeasured) {
  testsupport::FixedMetricMeasurer measurer;
  auto flow = ThreeTerms();
  flow->SetMaxWidth(60.0);
  flow->Measure(measurer, kFont10);
  // Measured: the third term's sign slot starts at LineIndent 10 and the term at 10 + 5 + 4.5 =
  // 19.5; drawn: the sign at 14.5 and the term at 24 (the sign box's x and the text's x below).
  FlowProbe probe;
  flow->Draw(probe, kFont10, nullptr, 0, 28.8);
  EXPECT_EQ("[\u2212] (14.5, 26.4)", probe.calls.at(4));
  EXPECT_EQ("efghi (24, 27.6)", probe.calls.at(5));
}

TEST(FormulaLayout, ReservesASignSlotBeforeEveryLaterItemButDrawsSignsOnlyBeforeTerms) {
  testsupport::FixedMetricMeasurer measurer;
  FormulaLayout flow;
  flow.AddTerm(Term("a", true));
  flow.AddItem(LabelLayout::InitWithContent("bc"));
  // Measured: 6.2 + 4.5, then the sign slot (5 + 4.5), then 11.2 + 4.5 = 35.9.
  EXPECT_DOUBLE_EQ(35.9, flow.Measure(measurer, kFont10).X());
  EXPECT_EQ(1u, flow.Terms().size());
  EXPECT_EQ("a bc", flow.ToString());
  // Drawn: the plain item follows the term at 10.7, with no sign and no slot.
  FlowProbe probe;
  flow.Draw(probe, kFont10, nullptr, 0, 14.4);
  const std::vector<std::string> expected = {"a (0, 13.2)", "bc (10.7, 13.2)"};
  EXPECT_EQ(expected, probe.calls);
}

TEST(FormulaLayout, DrawsTheMinusOfANegativeFirstTermOutsideItsMeasuredWidth) {
  testsupport::FixedMetricMeasurer measurer;
  FormulaLayout flow;
  flow.AddTerm(Term("a", false));
  EXPECT_DOUBLE_EQ(10.7, flow.Measure(measurer, kFont10).X());
  FlowProbe probe;
  flow.Draw(probe, kFont10, nullptr, 0, 14.4);
  const std::vector<std::string> expected = {"[\u2212] (0, 12)", "a (9.5, 13.2)"};
  EXPECT_EQ(expected, probe.calls);
  EXPECT_EQ("-a", flow.ToString());
}

TEST(FormulaLayout, MeasuresAnEmptyFlowAsZeroAndDrawsNothing) {
  testsupport::FixedMetricMeasurer measurer;
  FormulaLayout flow;
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), flow.Measure(measurer, kFont10));
  FlowProbe probe;
  flow.Draw(probe, kFont10, nullptr, 0, 0);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_THROW(flow.AddItem(nullptr), services::NullReferenceError);
}

TEST(InlineGroup, SetsChildrenAGapApartAndRaisesTheLowerOnesToTheGroupsMiddle) {
  EXPECT_DOUBLE_EQ(4.5, InlineGroup::Gap(FontSpec("Sans", 12)));
  EXPECT_DOUBLE_EQ(9.0, InlineGroup::Gap(FontSpec("Sans", 24)));

  // At 12 points: "ab" is 12 + 1 by 17.28; the fraction of "a" over "b" is 7 by 2 x 17.28.
  const FontSpec font("Sans", 12);
  auto fraction =
      std::make_shared<FractionLayout>(LabelLayout::InitWithContent("a"), LabelLayout::InitWithContent("b"));
  InlineGroup group({LabelLayout::InitWithContent("ab"), fraction});
  testsupport::FixedMetricMeasurer measurer;
  const DoubleVector size = group.Measure(measurer, font);
  EXPECT_DOUBLE_EQ(24.5, size.X());
  EXPECT_DOUBLE_EQ(34.56, size.Y());
  EXPECT_EQ("ab a/b", group.ToString());

  // "ab" is raised by (34.56 - 17.28) / 2 = 8.64 and its text sits 1.44 above that; the
  // fraction starts after 13 + 4.5 with its numerator one denominator height up.
  FlowProbe probe;
  group.Draw(probe, font, SolidBrush::Create(ColorRgba::Black).get(), 0, 100);
  const std::vector<std::string> expected = {"ab (0, 89.92)", "a (17.5, 81.28)", "b (17.5, 98.56)"};
  EXPECT_EQ(expected, probe.calls);
}

}  // namespace
}  // namespace geometry
