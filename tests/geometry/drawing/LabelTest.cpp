// Tests of label contents (LabelLayout, FractionLayout) and of text labels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/LabelPair.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"
#include "tests/support/FixedMetrics.h"

namespace geometry {
namespace {

using numeric::DoubleVector;
using services::DoubleText;

// Measures a text of n characters in a font of size s as (10 n s / 12, 14 s / 12): "abc" in 12 pt
// is 30 x 14. Logs texts, lines and boxes in page coordinates (through the current transform),
// rounded to 3 decimals.
class Probe : public DrawingRecorder {
 public:
  Probe() : DrawingRecorder(200, 200) {}
  std::vector<std::string> calls;

  // The count is in bytes, so a character outside ASCII would measure wider than one character;
  // the texts measured here are plain ASCII.
  DoubleVector MeasureText(std::string_view text, const FontSpec& font) override {
    return DoubleVector::CreateXY(10.0 * static_cast<double>(text.size()) * font.Size() / 12.0, 14.0 * font.Size() / 12.0);
  }
  void DrawText(std::string_view text, const FontSpec& font, const Brush*, double x, double y) override {
    Log(std::string(text) + "@" + DoubleText(font.Size()), {Page(x, y)});
  }
  void DrawLine(const Pen* pen, double x1, double y1, double x2, double y2) override {
    Log("line w" + DoubleText(pen->Width()), {Page(x1, y1), Page(x2, y2)});
  }
  // Only the corner goes through the transform; width, height and radius are logged as they were
  // passed in.
  void DrawRoundedRectangle(const Pen*, double x, double y, double w, double h, double r) override {
    Log("border " + DoubleText(w) + "x" + DoubleText(h) + " r" + DoubleText(r), {Page(x, y)});
  }
  void FillRoundedRectangle(const Brush*, double x, double y, double w, double h, double r) override {
    Log("fill " + DoubleText(w) + "x" + DoubleText(h) + " r" + DoubleText(r), {Page(x, y)});
  }

 private:
  // Maps a local point to the page as a row vector times the current matrix, with M41 and M42 as
  // the translation. Expected positions therefore hold however a label splits its placement
  // between coordinates and transform.
  Vector2D Page(double x, double y) const {
    const numeric::TransformMatrix m = Transform();
    return {m.M41() + (x * m.M11() + y * m.M21()), m.M42() + (x * m.M12() + y * m.M22())};
  }
  void Log(const std::string& name, std::initializer_list<Vector2D> points) {
    std::string line = name;
    for (const Vector2D& p : points) {
      // Adding 0.0 turns a negative zero left by the rounding into a plain zero, so the expected
      // strings need no sign for it.
      line += " (" + DoubleText(RoundToDecimals(p.X, 3) + 0.0) + ", " + DoubleText(RoundToDecimals(p.Y, 3) + 0.0) + ")";
    }
    calls.push_back(line);
  }
};

TEST(LabelLayout, MeasuresTextWithGapAndSmallTexts) {
  Probe probe;
  const FontSpec font("Sans", 12);
  auto plain = LabelLayout::InitWithContent("abc");
  // 30 x 14 text in 12 pt: width 30 + gap 12 / 12, height 1.2 x 14.
  const DoubleVector plainSize = plain->Measure(probe, font);
  EXPECT_DOUBLE_EQ(31.0, plainSize.X());
  EXPECT_DOUBLE_EQ(16.8, plainSize.Y());

  LabelLayout symbol("abc");
  symbol.SetSubscript("x");    // 7 x 9.8 in the 8.4-pt small font
  symbol.SetSuperscript("yy");  // 14 x 9.8
  const DoubleVector size = symbol.Measure(probe, font);
  // Both small texts start at 31 and overlap in x, so only the wider one counts: 31 + max(7, 14) =
  // 45, not 31 + 7 + 14.
  EXPECT_DOUBLE_EQ(45.0, size.X());  // to the end of the longer small text
  // Offsets are relative to the main text and positive is down: the subscript sits 0.1 x 9.8 =
  // 0.98 lower, the superscript 8.82 - 14 = -5.18, which is higher.
  EXPECT_NEAR(0.98, symbol.SubscriptOffset().Y(), 1e-12);
  EXPECT_NEAR(0.9 * 9.8 - 14.0, symbol.SuperscriptOffset().Y(), 1e-12);
  EXPECT_EQ(31.0, symbol.SuperscriptOffset().X());
  // The plain text is the main text followed by the subscript; the superscript "yy" is left out.
  EXPECT_EQ("abcx", symbol.PlainText());

  // Y is the bottom of the layout. The main text goes 0.1 x 14 above it, at 98.6, and the small
  // texts add their offsets to that: 98.6 + 0.98 = 99.58 and 98.6 - 5.18 = 93.42.
  symbol.Draw(probe, font, nullptr, 0, 100);
  const std::vector<std::string> expected = {"abc@12 (0, 98.6)", "x@8.4 (31, 99.58)", "yy@8.4 (31, 93.42)"};
  EXPECT_EQ(expected, probe.calls);
}

TEST(LabelLayout, NewLayoutsNeverShareVectors) {
  auto first = LabelLayout::Init();
  auto second = LabelLayout::Init();
  numeric::DoubleVector shared = first->TextSize();  // a handle onto the layout's own vector
  // The write through the copied handle must reach the first layout and not the second, which
  // would happen if both began with one common zero vector.
  shared.SetX(5);
  EXPECT_EQ(5, first->TextSize().X());
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), second->TextSize());
  // Before any measuring the subscript offset is absent, while the text size is already a zero
  // vector.
  EXPECT_TRUE(second->SubscriptOffset().IsAbsent());
  EXPECT_EQ("", second->Text());
}

// The sizes of Part-style examples, each worked by hand with the probe's metrics (a text of n
// characters at size s is 10 n s / 12 by 14 s / 12; the small font is 0.7 s; the gap is 12 / s).
TEST(LabelLayout, MeasuresItsSizeFromTheMainTextTheSmallTextsAndTheGap) {
  struct Case {
    const char* source;
    const char* text;
    const char* subscript;
    double fontSize;
    double width, height;
  } const cases[] = {
      {"30 x 14 main text alone: gap 1, height 1.2 x 14", "abc", "", 12, 31, 16.8},
      {"30 x 14 main text with a 7 x 9.8 subscript after the gap", "abc", "x", 12, 38, 16.8},
      {"empty texts: the width is the gap alone", "", "", 12, 1, 16.8},
      {"at 24 points the gap is 12 / 24", "abc", "", 24, 60.5, 33.6},
  };
  // An empty subscript adds no width, so "abc" alone stays at 30 + 1 = 31 and "x" makes it 38. An
  // empty main text keeps the full 1.2 x 14 = 16.8 height because the probe reports a height even
  // for no characters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Probe probe;
    LabelLayout layout(c.text);
    layout.SetSubscript(c.subscript);
    const DoubleVector size = layout.Measure(probe, FontSpec("Sans", c.fontSize));
    EXPECT_DOUBLE_EQ(c.width, size.X());
    EXPECT_DOUBLE_EQ(c.height, size.Y());
    // Measure also stores its result, so Size gives the same width afterwards.
    EXPECT_DOUBLE_EQ(c.width, layout.Size().X());
  }
}

TEST(LabelPair, MeasuresAndDrawsItsTwoLayoutsOneAfterTheOther) {
  const auto pair = LabelPair::Create("M", "n", "W", "b");
  // The pair reports a zero size until Measure has run.
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), pair->Size());
  EXPECT_EQ("M", pair->First()->Text());
  EXPECT_EQ("n", pair->First()->Subscript());
  EXPECT_EQ("b", pair->Second()->Subscript());
  // At 10 points with the fixed metrics: "M" is 5 x 12, its subscript 3.5 x 8.4 after the gap
  // 1.2, so each layout is 9.7 by 14.4 and the pair 19.4 by 14.4.
  testsupport::FixedMetricTextLog log;
  const DoubleVector size = pair->Measure(log, FontSpec("Sans", 10));
  EXPECT_DOUBLE_EQ(19.4, size.X());
  EXPECT_DOUBLE_EQ(14.4, size.Y());
  // Both main texts sit 0.1 x 12 above the anchor line, the subscripts 0.1 x 8.4 below the main
  // texts; the second layout starts at the first's width.
  pair->Draw(log, FontSpec("Sans", 10), nullptr, 0, 50);
  const std::vector<std::string> expected = {"M (0, 48.8)", "n (6.2, 49.64)", "W (9.7, 48.8)", "b (15.9, 49.64)"};
  EXPECT_EQ(expected, log.calls);
  EXPECT_EQ("Mn Wb", pair->ToString());
  // A pair accepts a missing layout when it is built; the error comes only when it is measured.
  LabelPair broken(nullptr, LabelLayout::Init(), DoubleVector::Zero2());
  EXPECT_THROW(broken.Measure(log, FontSpec("Sans", 10)), services::NullReferenceError);
}

TEST(FractionLayout, StacksCentredPartsWithARuleBetween) {
  Probe probe;
  const FontSpec font("Sans", 12);
  FractionLayout fraction(LabelLayout::InitWithContent("abcd"), LabelLayout::InitWithContent("ab"));
  // The height is the two label heights, 2 x 16.8 = 33.6; the rule takes no room of its own.
  const DoubleVector size = fraction.Measure(probe, font);
  EXPECT_DOUBLE_EQ(41.0, size.X());  // the wider numerator: 40 + gap 1
  EXPECT_DOUBLE_EQ(33.6, size.Y());
  // Drawn upwards from the bottom at 50: the denominator's text at 50 - 1.4 = 48.6, the rule one
  // label height up at 33.2 and the numerator's text at 33.2 - 1.4 = 31.8. The denominator is 21
  // wide, so it is centred at (41 - 21) / 2 = 10, and the rule spans the full 41.
  fraction.Draw(probe, font, SolidBrush::Create(ColorRgba::Red).get(), 0, 50);
  const std::vector<std::string> expected = {"abcd@12 (0, 31.8)", "ab@12 (10, 48.6)", "line w1 (0, 33.2) (41, 33.2)"};
  EXPECT_EQ(expected, probe.calls);
  EXPECT_EQ("abcd/ab", fraction.ToString());
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), fraction.Reset());
  // A NaN width must come through as NaN. A plain "larger of the two" comparison could lose it,
  // since comparisons with NaN are false, and return 5.
  EXPECT_TRUE(std::isnan(FractionLayout::StackSizes(DoubleVector::CreateXY(std::nan(""), 1),
                                                    DoubleVector::CreateXY(5, 2))
                             .X()));
}

TEST(TextLabel, PlacesThePaddedBoxByAlignmentAndDirection) {
  TextLabelStyle style;
  style.Font = FontSpec("Sans", 12);
  style.InsetX = 3;
  style.InsetY = 2;
  Probe measurer;
  // The padding counts on both sides: 30 + 2 x 3 = 36 by 14 + 2 x 2 = 18. The gap and the 1.2 line
  // factor of LabelLayout play no part.
  const DoubleVector size = TextLabelStyle::MeasurePadded(measurer, "abc", style);
  EXPECT_EQ(DoubleVector::CreateXY(36, 18), size);
  struct Case {
    const char* source;
    int horizontal, vertical;
    DoubleVector direction;
    const char* text;
  } const cases[] = {
      {"(1, 1) centres the box on the anchor", 1, 1, DoubleVector(), "abc@12 (85, 55.6)"},
      {"(2, 0) puts the box left of the anchor, its top on it", 2, 0, DoubleVector(), "abc@12 (67, 64.6)"},
      {"code 5 behaves like 0", 5, 5, DoubleVector(), "abc@12 (103, 64.6)"},
      {"a zero direction leaves it upright", 0, 0, DoubleVector::CreateXY(0, 0), "abc@12 (103, 64.6)"},
      {"direction (0, 1) turns it by pi / 2", 0, 0, DoubleVector::CreateXY(0, 1), "abc@12 (85.4, 53)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Probe probe;
    style.HorizontalAlign = c.horizontal;
    style.VerticalAlign = c.vertical;
    style.Direction = c.direction;
    // Within the box the text sits at (3, 2 + 0.9 x 14) = (3, 14.6). Centring moves the box by
    // (-18, -9), so the text lands at (100 - 18 + 3, 50 - 9 + 14.6) = (85, 55.6). The quarter turn
    // maps (3, 14.6) to (-14.6, 3) around the anchor, which gives (85.4, 53).
    TextLabel::Draw(probe, "abc", DoubleVector::CreateXY(100, 50), style, size);
    EXPECT_EQ(std::vector<std::string>{c.text}, probe.calls);
    // The label has to put the transform back, or whatever is drawn next would be moved or turned
    // with it.
    EXPECT_EQ("", probe.TransformText());
  }
}

TEST(TextLabel, DrawsBorderThenFillThenTextThenIcon) {
  TextLabelStyle style;
  style.Font = FontSpec("Sans", 12);
  style.InsetX = 3;
  style.InsetY = 2;
  style.CornerRadius = 4;
  style.Border = Pen::Create(ColorRgba::Black);
  style.Background = SolidBrush::Create(ColorRgba::White);
  Probe probe;
  std::string icon;
  // The width 36.1 has no exact single-precision value; the logged 36.099998474121094 shows that
  // the box passes through that precision. The icon's square has the inner height as its side, 18
  // - 2 x 2 = 14, and ends at the right inset: 36.1 - 3 - 14 = 19.1.
  TextLabel::Draw(probe, "abc", DoubleVector::CreateXY(0, 0), style, DoubleVector::CreateXY(36.1, 18),
                  [&](IDrawingTarget&, const TextLabelStyle&, const DoubleVector& origin, const DoubleVector& square) {
                    icon = DoubleText(RoundToDecimals(origin.X(), 3)) + "," + DoubleText(origin.Y()) + " " +
                           DoubleText(square.X());
                  });
  const std::vector<std::string> expected = {"border 36.099998474121094x18 r4 (0, 0)",
                                             "fill 36.099998474121094x18 r4 (0, 0)", "abc@12 (3, 14.6)"};
  EXPECT_EQ(expected, probe.calls);
  EXPECT_EQ("19.1,2 14", icon);
}

TEST(TextLabel, ClampsACentreIntoItsRange) {
  struct Case {
    const char* source;
    double centre, size, start, end, expected;
  } const cases[] = {
      {"inside stays", 50, 10, 0, 100, 50},
      {"too far left", 2, 10, 0, 100, 5},
      {"too far right", 99, 10, 0, 100, 95},
      {"too big: centred", 0, 30, 0, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    double centre = c.centre;
    // The centre is changed in place, hence the local copy. For size 10 in 0 to 100 it may lie
    // from 5 to 95; size 30 in 0 to 20 leaves no such range, so the middle, 10, is taken.
    TextLabel::ClampCentre(centre, c.size, c.start, c.end);
    EXPECT_DOUBLE_EQ(c.expected, centre);
  }
  // Code 1 shifts by half the size and code 2 by all of it; other codes, such as -1 here and 5
  // above, shift by nothing.
  EXPECT_EQ(-15, TextLabel::AlignOffset(1, 30));
  EXPECT_EQ(-30, TextLabel::AlignOffset(2, 30));
  EXPECT_EQ(0, TextLabel::AlignOffset(-1, 30));
}

}  // namespace
}  // namespace geometry
