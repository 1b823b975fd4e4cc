// Tests of placing and drawing a diagram part against closed forms worked by hand: the placed
// coordinates, the curve by its style, the arrows with their shrinking heads, the lengthened
// baseline, the text marker, and the degenerate parts (no box, no span) that draw what they can.
#include "ui/sketch/figures/DiagramPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "tests/ui/sketch/figures/FiguresTestSupport.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/RecentBoxes.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {
namespace {

using figurestest::CallLog;
using numeric::DoubleVector;
using results::ResultStyle;

const DoubleVector kBoxAt = DoubleVector::CreateXY(40.0, 20.0);
const DoubleVector kBoxSize = DoubleVector::CreateXY(300.0, 100.0);

// A parabola over a 6 m member with one arrow at midspan, by hand.
DiagramPartSource HandPart() {
  DiagramPartSource source;
  source.KindTag = numeric::QuantityKindTags::Moment;
  source.PathXs = DoubleVector::FromSequence({0.0, 0.5, 1.0});
  source.PathYs = DoubleVector::FromSequence({0.0, -1.0, 0.0});
  source.AxisXs = DoubleVector::FromSequence({0.0, 6.0});
  source.AxisYs = DoubleVector::FromSequence({0.0, 0.0});
  source.ArrowXs = DoubleVector::FromSequence({0.5});
  source.ArrowYs = DoubleVector::FromSequence({-0.5});
  source.ArrowFlags = numeric::BoolVector(1);
  source.WidthFactor = 1.0 / 6.0;
  source.HeightFactor = -1.0 / 45.0;
  return source;
}

class PartThemes : public scenetest::LightAndDarkTest {};
INSTANTIATE_TEST_SUITE_P(LightAndDark, PartThemes, ::testing::Bool(), scenetest::StyleName);

// x = rel × 300 + 40, y = rel × 100 + (20 + 100); the baseline's x over 300 / 6 = 50 per metre.
TEST(DiagramPart, PlacesTheSourceInItsBox) {
  const DiagramPart part = DiagramPart::Place(HandPart(), kBoxAt, kBoxSize, true);
  EXPECT_DOUBLE_EQ(part.WidthScale, 50.0);
  EXPECT_DOUBLE_EQ(part.HeightScale, -100.0 / 45.0);
  EXPECT_EQ(part.PathXs, DoubleVector::FromSequence({40.0, 190.0, 340.0}));
  EXPECT_EQ(part.PathYs, DoubleVector::FromSequence({120.0, 20.0, 120.0})) << "0 at the lower edge, -1 at the upper";
  EXPECT_EQ(part.AxisXs, DoubleVector::FromSequence({40.0, 340.0}));
  EXPECT_EQ(part.AxisYs, DoubleVector::FromSequence({120.0, 120.0}));
  EXPECT_EQ(part.ArrowXs, DoubleVector::FromSequence({190.0}));
  EXPECT_EQ(part.ArrowYs, DoubleVector::FromSequence({70.0}));
  EXPECT_EQ(part.ArrowFlags, numeric::BoolVector(1));
  EXPECT_TRUE(part.HasBox);
  EXPECT_TRUE(part.HasSpan);

  const DiagramPart plain = DiagramPart::Place(HandPart(), kBoxAt, kBoxSize, false);
  EXPECT_TRUE(plain.ArrowXs.IsAbsent());
  EXPECT_TRUE(plain.ArrowYs.IsAbsent());
  EXPECT_TRUE(plain.ArrowFlags.IsAbsent());

  EXPECT_THROW((void)DiagramPart::Place(HandPart(), DoubleVector::FromSequence({1.0}), kBoxSize, false),
               std::out_of_range);
}

TEST_P(PartThemes, DrawsTheCurveAsTheStyleStrokesAndFillsIt) {
  const DiagramPart part = DiagramPart::Place(HandPart(), kBoxAt, kBoxSize, false);
  const geometry::ColorRgba fill(255, 200, 100, 50);
  const geometry::ColorRgba line(255, 10, 20, 30);
  const std::string points = " (40, 120) (190, 20) (340, 120)";
  const std::string brush = " brush " + fill.ToString();
  const std::string pen = " pen 1 " + line.ToString();
  struct Case {
    const char* name;
    bool stroke;
    bool filled;
    std::vector<std::string> expected;
  };
  const Case cases[] = {{"both", true, true, {"fill+stroke" + points + brush + pen}},
                        {"stroke only", true, false, {"stroke" + points + pen}},
                        {"fill only", false, true, {"fill" + points + brush}},
                        {"neither", false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultStyle style = ResultStyle::Create(line, 1.0);
    if (!c.stroke) style.Stroke = nullptr;
    if (c.filled) style.Fill = fill;
    CallLog log;
    part.DrawCurve(style, log);
    EXPECT_EQ(log.lines, c.expected);
  }
}

// Baseline at y 100; tips on it, 3 above it, 10 above it and 12 below it. m = min(1, |Δy| / 6):
// 0, 0.5, 1, 1 → heads of half width 4m and length 6m, none for m = 0.
TEST_P(PartThemes, ArrowHeadsShrinkWithShortArrowsAndVanishOnTheBaseline) {
  DiagramPart part;
  part.HasBox = true;
  part.HasSpan = true;
  part.AxisXs = DoubleVector::FromSequence({0.0, 100.0});
  part.AxisYs = DoubleVector::FromSequence({100.0, 100.0});
  part.ArrowXs = DoubleVector::FromSequence({10.0, 20.0, 30.0, 40.0});
  part.ArrowYs = DoubleVector::FromSequence({100.0, 97.0, 90.0, 112.0});
  part.ArrowFlags = numeric::BoolVector(4);
  part.ArrowFlags[0] = true;  // heads at the baseline
  part.ArrowFlags[1] = true;
  const std::string pen = " pen 0.5 " + symbols::AppTheme::Current()->DiagramArrowColor().ToString();
  const std::vector<std::string> atBaseline = {"line (10, 100) (10, 100)" + pen,  // on the baseline: no head
                                               "line (20, 100) (20, 97)" + pen, "line (20, 100) (18, 97)" + pen,
                                               "line (20, 100) (22, 97)" + pen};
  const std::vector<std::string> atTips = {"line (30, 100) (30, 90)" + pen,  "line (30, 90) (26, 96)" + pen,
                                           "line (30, 90) (34, 96)" + pen,   "line (40, 100) (40, 112)" + pen,
                                           "line (40, 112) (36, 118)" + pen, "line (40, 112) (44, 118)" + pen};
  const auto both = [&] {
    auto all = atBaseline;
    all.insert(all.end(), atTips.begin(), atTips.end());
    return all;
  }();
  struct Case {
    const char* name;
    bool draw, positive, negative, heads;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"all", true, true, true, true, both},
      {"heads at the baseline only", true, true, false, true, atBaseline},
      {"heads at the tips only", true, false, true, true, atTips},
      {"no heads", true, true, true, false, {atBaseline[0], atBaseline[1], atTips[0], atTips[3]}},
      {"arrows off", false, true, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultStyle style;
    style.DrawArrows = c.draw;
    style.ArrowsForPositive = c.positive;
    style.ArrowsForNegative = c.negative;
    style.ArrowHeads = c.heads;
    CallLog log;
    part.DrawArrows(style, log);
    EXPECT_EQ(log.lines, c.expected);
  }

  // Missing tips fail at the first missing entry, after the arrows before it.
  part.ArrowYs = DoubleVector::FromSequence({100.0, 97.0});
  ResultStyle style;
  style.DrawArrows = true;
  CallLog log;
  EXPECT_THROW(part.DrawArrows(style, log), std::out_of_range);
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST_P(PartThemes, TheBaselineReachesEightBeyondItsEnds) {
  const DiagramPart part = DiagramPart::Place(HandPart(), kBoxAt, kBoxSize, false);
  ResultStyle style = ResultStyle::Create(geometry::ColorRgba(255, 0, 0, 0), 1.0);
  CallLog log;
  part.DrawAxis(style, log);
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"stroke (32, 120) (348, 120) pen 0.5 " + style.SecondaryPen->Color().ToString()});
  style.SecondaryPen = nullptr;
  CallLog none;
  part.DrawAxis(style, none);
  EXPECT_TRUE(none.lines.empty());
}

// Fixed metrics: a text of n code points in size s is 0.5 n s wide and 1.2 s high. The title
// font has 14 points, the subtitle font 12. Centred on (20, 70).
TEST_P(PartThemes, TheTextMarkerCentresTitleOrValueWithTheSubtitleOneLineBelow) {
  ResultStyle style;
  style.LabelColor = geometry::ColorRgba(255, 1, 2, 3);
  style.NoteColor = geometry::ColorRgba(255, 4, 5, 6);
  const std::string ink = " brush " + style.LabelColor.ToString();
  const std::string note = " brush " + style.NoteColor.ToString();
  // A value content "V" measures 7 + 12 / 14 wide and 1.2 × 16.8 high and draws its text
  // 0.1 × 16.8 above the line it is given.
  const auto value = std::make_shared<geometry::LabelLayout>("V");
  struct Case {
    const char* name;
    ResultStyle::MarkerText title;
    ResultStyle::MarkerText value;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"title", std::string("M"), {}, {"text 'M' (16.5, 78.4) 14" + ink, "text 'kN·m' (8, 92.8) 12" + note}},
      {"value over the title",
       std::string("M"),
       value,
       {"text 'M' (16.5, 78.4) 14" + ink, "text 'V' (16.071, 78.4) 14" + ink, "text 'kN·m' (8, 94.48) 12" + note}},
      {"neither", {}, {}, {"text 'kN·m' (8, 84.4) 12" + note}},
      {"an empty title is none", std::string(), {}, {"text 'kN·m' (8, 84.4) 12" + note}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    DiagramPart::DrawTextMarker(style, log, c.title, c.value, false, std::string("kN·m"), "x", 70.0, 20.0, 200.0);
    EXPECT_EQ(log.lines, c.expected);
  }
  // The extra text only when asked for: 12 points centred on (x2, y).
  CallLog extra;
  DiagramPart::DrawTextMarker(style, extra, {}, {}, true, {}, "x", 70.0, 20.0, 200.0);
  EXPECT_EQ(extra.lines, std::vector<std::string>{"text 'x' (197, 77.2) 12" + ink});

  // The caption: centred at half the baseline's start, at the box's middle height.
  style.LabelText = std::string("M");
  CallLog caption;
  DiagramPart::Place(HandPart(), kBoxAt, kBoxSize, false).DrawCaption(style, caption, false, kBoxAt, kBoxSize);
  EXPECT_EQ(caption.lines, std::vector<std::string>{"text 'M' (16.5, 78.4) 14" + ink});
}

// Cantilever, L = 3 m, 12 kN at the tip: the shear is 12 kN all along and steps to 0 at the tip.
// Of its 20 arrows the last ends on the baseline: a stem without a head; the others, 100 high,
// get full heads (half width 4, length 6).
TEST_P(PartThemes, TheCantileversFlatShearStepGetsNoArrowHead) {
  const DiagramPartSource shear = figurestest::PartOf(figurestest::CantileverShear());
  const DiagramPart part = DiagramPart::Place(shear, kBoxAt, kBoxSize, true);
  ResultStyle style;
  style.DrawArrows = true;
  CallLog log;
  part.DrawArrows(style, log);
  ASSERT_EQ(part.ArrowXs.Count(), 20);
  EXPECT_EQ(log.lines.size(), 20u + 19u * 2u);
  const std::string last = log.lines.back();
  EXPECT_EQ(last.rfind("line (340, 120) (340, 120)", 0), 0u) << last;
  EXPECT_EQ(log.lines[0].rfind("line (40, 120) (40, 20)", 0), 0u) << log.lines[0];
  EXPECT_EQ(log.lines[1].rfind("line (40, 120) (36, 114)", 0), 0u) << log.lines[1];
}

// Every routine a figure calls for a part, with everything switched on.
std::vector<std::string> DrawEverything(const DiagramPart& part, const DiagramPartSource& source,
                                        const DoubleVector& at, const DoubleVector& size) {
  ResultStyle style = ResultStyle::Create(geometry::ColorRgba(255, 0, 0, 0), 1.0);
  style.Fill = geometry::ColorRgba(255, 200, 200, 200);
  style.DrawArrows = true;
  style.PartOption = true;  // zero positions labelled
  CallLog log;
  symbols::RecentBoxes boxes(30);
  EXPECT_TRUE(figurestest::DrawAsFigure(part, source, style, {}, log, boxes, at, size, 0.0).first.empty());
  EXPECT_TRUE(boxes.Boxes().empty()) << "no label took a place";
  for (const std::string& element : log.Elements()) EXPECT_EQ(element.find("nan"), std::string::npos) << element;
  return log.lines;
}

// A part of all-zero values spans nothing: its baseline is drawn, no curve, arrows or labels (not
// even the zero positions). A box without width or height draws nothing at all. Neither fails.
TEST_P(PartThemes, DegeneratePartsDrawWhatTheyCanWithoutFailing) {
  const DiagramPartSource zero =
      figurestest::PartOf(figurestest::Sampled(numeric::QuantityKindTags::Moment, 6.0, 12, [](double) { return 0.0; }));
  ASSERT_FALSE(zero.HasSpan());
  const DiagramPart flat = DiagramPart::Place(zero, kBoxAt, kBoxSize, true);
  const auto lines = DrawEverything(flat, zero, kBoxAt, kBoxSize);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("stroke (32, 120) (348, 120)", 0), 0u) << lines[0];

  // Relative coordinates of a figure that divided by a zero range: not numbers.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DiagramPartSource undefined = HandPart();
  undefined.PathYs = DoubleVector::FromSequence({nan, nan, nan});
  undefined.AxisYs = DoubleVector::FromSequence({nan, nan});
  undefined.ArrowYs = DoubleVector::FromSequence({nan});
  undefined.HeightFactor = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(
      DrawEverything(DiagramPart::Place(undefined, kBoxAt, kBoxSize, true), undefined, kBoxAt, kBoxSize).empty());

  const DiagramPartSource moment =
      figurestest::PartOf(figurestest::Sampled(numeric::QuantityKindTags::Moment, 6.0, 12, figurestest::SimpleMoment));
  for (const DoubleVector& size :
       {DoubleVector::CreateXY(0.0, 100.0), DoubleVector::CreateXY(300.0, 0.0), DoubleVector::CreateXY(nan, 100.0)}) {
    SCOPED_TRACE(size.ToString());
    const DiagramPart none = DiagramPart::Place(moment, kBoxAt, size, true);
    EXPECT_FALSE(none.HasBox);
    EXPECT_TRUE(DrawEverything(none, moment, kBoxAt, size).empty());
  }
}

}  // namespace
}  // namespace ui::sketch
