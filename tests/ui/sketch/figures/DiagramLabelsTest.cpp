// Tests of the value labels of a diagram part: the closed-form beams' group labels (texts, sides
// and boxes worked by hand with fixed text metrics), the order and deduplication of group labels,
// collisions with the recent boxes, point labels, and the drawing of ticks and callouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/SolidBrush.h"
#include "tests/ui/sketch/figures/FiguresTestSupport.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/symbols/scene/RecentBoxes.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/Utf8.h"

namespace ui::sketch {
namespace {

using figurestest::CallLog;
using geometry::Box2D;
using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;
using numeric::QuantityKindTags;
using results::ResultStyle;

const DoubleVector kLabelBoxAt = DoubleVector::CreateXY(40.0, 20.0);
const DoubleVector kLabelBoxSize = DoubleVector::CreateXY(300.0, 100.0);

BoundedVector Point(double x, double value) {
  return BoundedVector::FromPair(BoundedDouble::FromDouble(x), BoundedDouble::FromDouble(value));
}

std::vector<std::string> TextsOf(const std::vector<DiagramLabel>& labels) {
  std::vector<std::string> texts;
  for (const DiagramLabel& label : labels) texts.push_back(label.Text);
  return texts;
}

// A context over a box (0, 0, 400, 200) that maps (x, value) to (x, 200 − value / 1000): kN·m and
// kN·m per point, in the beam units. Labels in the theme's 12-point font, no paddings.
DiagramLabelContext PlainContext(CallLog& target, symbols::RecentBoxes* boxes) {
  DiagramLabelContext c;
  c.WidthScale = 1.0;
  c.HeightScale = -1.0 / 1000.0;
  c.BoxPosition = DoubleVector::CreateXY(0.0, 0.0);
  c.BoxSize = DoubleVector::CreateXY(400.0, 200.0);
  c.LengthUnit = numeric::UnitDefinitions::Metre().Key;
  c.ValueUnit = numeric::UnitDefinitions::NewtonMetre().Key;
  c.KindTag = QuantityKindTags::Moment;
  c.Units = figurestest::BeamUnits();
  c.NumberFormat = services::TextRecord("Scientific", 3);
  c.Target = &target;
  c.LabelStyle = ResultStyle::EmptyPart();
  c.Boxes = boxes;
  return c;
}

class LabelThemes : public scenetest::LightAndDarkTest {};
INSTANTIATE_TEST_SUITE_P(LightAndDark, LabelThemes, ::testing::Bool(), scenetest::StyleName);

// Simply supported, L = 6 m, w = 10 kN/m: M = wL²/8 = 45 kN·m at 3 m, 0 at the ends. In the box
// (40, 20, 300, 100) the peak lies at (40 + 3 × 50, 120 − 100) = (190, 20); its text of 7 code
// points is 42 × 14.4, centred: x 169, above the peak: y 5.6.
TEST_P(LabelThemes, TheSimpleBeamsMomentIsLabelledOnceAboveItsPeak) {
  struct Case {
    const char* name;
    bool zeroPositions;
    bool negate;
    std::vector<std::string> texts;
    Box2D peakBox;
  };
  const Case cases[] = {
      {"value only", false, false, {"45 kN·m"}, Box2D::Init(169.0, 5.6, 42.0, 14.4)},
      // Zero ends: position texts of two significant digits, the unit written close (2 code
      // points, 12 wide), centred on the ends and kept inside the box.
      {"with the zero positions", true, false, {"45 kN·m", "0m", "6m"}, Box2D::Init(169.0, 5.6, 42.0, 14.4)},
      // The curve hangs below its baseline (at 20): the peak at (190, 120), the label below it,
      // the text the value as the user reads it.
      {"negated", false, true, {"45 kN·m"}, Box2D::Init(169.0, 120.0, 42.0, 14.4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DiagramPartSource source = figurestest::PartOf(
        figurestest::Sampled(QuantityKindTags::Moment, 6.0, 60, figurestest::SimpleMoment), c.negate);
    const DiagramPart part = DiagramPart::Place(source, kLabelBoxAt, kLabelBoxSize, false);
    ResultStyle style = ResultStyle::Create(geometry::ColorRgba(255, 90, 90, 90), 1.0);
    style.PartOption = c.zeroPositions;
    CallLog log;
    DrawnTexts drawn;
    symbols::RecentBoxes boxes(30);
    const PointLabels points = part.BuildLabels({}, style, figurestest::BeamOptions(c.negate), source, log, drawn,
                                                kLabelBoxAt, kLabelBoxSize, boxes);
    EXPECT_TRUE(points.first.empty() && points.second.empty());

    std::vector<std::string> texts;
    for (const std::string& line : log.Of("text")) texts.push_back(line.substr(6, line.find('\'', 6) - 6));
    EXPECT_EQ(texts, c.texts);
    // Each accepted label keeps its box shrunk by 2 in the window.
    ASSERT_EQ(boxes.Boxes().size(), c.texts.size());
    EXPECT_TRUE(figurestest::BoxNear(c.peakBox.Deflate(2.0, 2.0), boxes.Boxes()[0]));
    if (c.zeroPositions) {
      EXPECT_TRUE(figurestest::BoxNear(Box2D::Init(40.0, 112.8, 12.0, 14.4).Deflate(2.0, 2.0), boxes.Boxes()[1]));
      EXPECT_TRUE(figurestest::BoxNear(Box2D::Init(328.0, 112.8, 12.0, 14.4).Deflate(2.0, 2.0), boxes.Boxes()[2]));
      // Ticks 3 long, pen 1.5: across at a value, upright at a position, in the series' colours.
      const std::string tickPen = " pen 1.5 ";
      EXPECT_EQ(log.Of("line"), (std::vector<std::string>{
                                    "line (188.5, 20) (191.5, 20)" + tickPen + style.ValueTextColor.ToString(),
                                    "line (40, 118.5) (40, 121.5)" + tickPen + style.Stroke->Color().ToString(),
                                    "line (340, 118.5) (340, 121.5)" + tickPen + style.Stroke->Color().ToString()}));
    }
  }
}

// Fixed-fixed, same beam: −wL²/12 = −30 kN·m at both ends, wL²/24 = 15 kN·m at midspan. The
// larger magnitude is placed first; the second end's label repeats the first's text and is
// dropped (a group shows each text once).
TEST_P(LabelThemes, TheFixedBeamsLargestMomentIsPlacedFirstAndItsTextShownOnce) {
  const DiagramPartSource source =
      figurestest::PartOf(figurestest::Sampled(QuantityKindTags::Moment, 6.0, 60, figurestest::FixedMoment));
  const DiagramPart part = DiagramPart::Place(source, kLabelBoxAt, kLabelBoxSize, false);
  CallLog log;
  symbols::RecentBoxes boxes(30);
  DiagramLabelContext c = PlainContext(log, &boxes);
  c.OriginX = source.OriginX;
  c.OriginY = source.OriginY;
  c.WidthScale = part.WidthScale;
  c.HeightScale = part.HeightScale;
  c.BoxPosition = kLabelBoxAt;
  c.BoxSize = kLabelBoxSize;
  const std::vector<DiagramLabel> labels = DiagramPart::BuildGroupLabels(source.LabelPoints, c);
  EXPECT_EQ(TextsOf(labels), (std::vector<std::string>{"-30 kN·m", "15 kN·m"}));
  ASSERT_EQ(labels.size(), 2u);
  // The range is (−30, 15) kN·m over 100 points of height: −30 at the lower edge, 15 at the top.
  EXPECT_EQ(labels[0].Anchor, DoubleVector::CreateXY(40.0, 120.0));
  EXPECT_TRUE(figurestest::BoxNear(Box2D::Init(40.0, 120.0, 48.0, 14.4), labels[0].Box))
      << "below a negative value, kept in the box";
  EXPECT_TRUE(figurestest::BoxNear(Box2D::Init(169.0, 5.6, 42.0, 14.4), labels[1].Box));
  EXPECT_FALSE(labels[0].ByPosition);
}

// One value label of "50 kN·m" (42 × 14.4) at (100, 150): above it the box is (79, 135.6), below
// it (79, 150). Recent boxes already placed decide the side and whether it stays.
TEST_P(LabelThemes, ALabelTakesTheOtherSideOnceAndStaysOnlyWhereItsShrunkBoxIsFree) {
  const Box2D above = Box2D::Init(79.0, 135.6, 42.0, 14.4);
  const Box2D below = Box2D::Init(79.0, 150.0, 42.0, 14.4);
  struct Case {
    const char* name;
    std::vector<Box2D> placed;
    std::optional<Box2D> expected;
  };
  const Case cases[] = {
      {"free", {}, above},
      {"a box touching the upper side's top", {Box2D::Init(79.0, 120.0, 42.0, 15.6)}, below},
      {"both sides taken, the lower one only at its edge", {Box2D::Init(0.0, 0.0, 400.0, 151.0)}, below},
      {"both sides taken", {Box2D::Init(0.0, 130.0, 400.0, 25.0)}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    symbols::RecentBoxes boxes(30);
    for (const Box2D& box : c.placed) boxes.Add(box);
    const std::vector<BoundedVector> points{Point(100.0, 50000.0)};
    const auto labels = DiagramPart::BuildGroupLabels(points, PlainContext(log, &boxes));
    ASSERT_EQ(labels.size(), c.expected ? 1u : 0u);
    if (c.expected) {
      EXPECT_TRUE(figurestest::BoxNear(*c.expected, labels[0].Box));
      EXPECT_TRUE(figurestest::BoxNear(c.expected->Deflate(2.0, 2.0), boxes.Boxes().back()));
    }
    EXPECT_EQ(boxes.Boxes().size(), c.placed.size() + labels.size());
  }

  // Two labels that would overlap: the larger takes its side, the second flips below.
  CallLog log;
  symbols::RecentBoxes boxes(30);
  const std::vector<BoundedVector> points{Point(110.0, 49000.0), Point(100.0, 50000.0)};
  const auto labels = DiagramPart::BuildGroupLabels(points, PlainContext(log, &boxes));
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Text, "50 kN·m");
  EXPECT_TRUE(figurestest::BoxNear(above, labels[0].Box));
  EXPECT_TRUE(figurestest::BoxNear(Box2D::Init(89.0, 151.0, 42.0, 14.4), labels[1].Box));
}

// Points of ±20 kN·m at x 100 (anchor 200 ∓ 20): above a positive value, below a negative one,
// both swapped and mirrored with Negate; the text keeps the value's own sign and takes the
// style's suffix for it. With a factor of 2 the anchor and side follow |value| × 2.
TEST_P(LabelThemes, PointLabelsStandAboveAPositiveValueUnlessNegated) {
  ResultStyle style;
  style.PositiveSuffix = " T";
  style.NegativeSuffix = " C";
  struct Case {
    const char* name;
    double value;
    bool negate;
    std::optional<double> factor;
    double anchorY;
    bool above;
    const char* text;
  };
  const Case cases[] = {
      {"positive", 20000.0, false, std::nullopt, 180.0, true, "20 kN·m T"},
      {"negative", -20000.0, false, std::nullopt, 220.0, false, "-20 kN·m C"},
      {"positive, negated", 20000.0, true, std::nullopt, 220.0, false, "20 kN·m T"},
      {"negative, negated", -20000.0, true, std::nullopt, 180.0, true, "-20 kN·m C"},
      {"zero", 0.0, false, std::nullopt, 200.0, false, "0 kN·m"},
      {"negative with a factor of 2", -20000.0, false, 2.0, 160.0, true, "-20 kN·m C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    DiagramLabelContext context = PlainContext(log, nullptr);
    context.Negate = c.negate;
    context.ValueFactor = c.factor;
    const std::vector<BoundedVector> points{Point(100.0, c.value)};
    const auto labels = DiagramPart::BuildPointLabels(style, points, context);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].Text, c.text);
    EXPECT_EQ(labels[0].Anchor, DoubleVector::CreateXY(100.0, c.anchorY));
    EXPECT_EQ(labels[0].Above, c.above);
    const double width = 6.0 * static_cast<double>(util::Utf8::ToCodePoints(c.text).size());
    EXPECT_TRUE(figurestest::BoxNear(
        Box2D::Init(100.0 - width / 2.0, c.above ? c.anchorY - 14.4 : c.anchorY, width, 14.4), labels[0].Box));
  }

  // The same text less than 1 apart in x is one label; 1 apart, two.
  CallLog log;
  const std::vector<BoundedVector> near{Point(100.0, 5000.0), Point(100.5, 5000.0), Point(101.5, 5000.0)};
  EXPECT_EQ(DiagramPart::BuildPointLabels(style, near, PlainContext(log, nullptr)).size(), 2u);
}

// A group label is not drawn where a point label stands less than 1 away in x; without marks
// nothing is drawn or returned, but the group labels keep their places.
TEST_P(LabelThemes, PointLabelsHideTheGroupLabelBesideThemAndMarksOffHideAll) {
  const DiagramPartSource source =
      figurestest::PartOf(figurestest::Sampled(QuantityKindTags::Moment, 6.0, 60, figurestest::SimpleMoment));
  const DiagramPart part = DiagramPart::Place(source, kLabelBoxAt, kLabelBoxSize, false);
  const std::vector<BoundedVector> first{Point(3.0, 45000.0)};
  const std::vector<BoundedVector> second{Point(1.5, 33750.0)};
  const PointLabelSource points{first, second, ResultStyle().DefaultLabel()};
  for (const bool marks : {true, false}) {
    SCOPED_TRACE(marks ? "marks" : "no marks");
    ResultStyle style;
    style.ShowMarks = marks;
    CallLog log;
    DrawnTexts drawn;
    symbols::RecentBoxes boxes(30);
    const PointLabels labels = part.BuildLabels(points, style, figurestest::BeamOptions(), source, log, drawn,
                                                kLabelBoxAt, kLabelBoxSize, boxes);
    EXPECT_TRUE(log.lines.empty()) << "the peak's group label stands under the point label";
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(TextsOf(labels.first), marks ? std::vector<std::string>{"45 kN·m"} : std::vector<std::string>{});
    EXPECT_EQ(TextsOf(labels.second), marks ? std::vector<std::string>{"33.8 kN·m"} : std::vector<std::string>{});
  }
}

// A position text is drawn once per drawing pass, by the group labels or by the callouts.
TEST_P(LabelThemes, APositionTextIsDrawnOncePerPass) {
  DiagramLabel position;
  position.Text = "0m";
  position.Box = Box2D::Init(40.0, 112.8, 12.0, 14.4);
  position.Anchor = DoubleVector::CreateXY(40.0, 120.0);
  position.Style = ResultStyle::EmptyPart();
  position.ByPosition = true;
  const std::vector<DiagramLabel> twice{position, position};
  ResultStyle style;
  CallLog log;
  DrawnTexts drawn;
  DiagramPart::DrawValueLabels(style, log, twice, drawn);
  DiagramPart::DrawCallouts(log, twice, drawn);
  EXPECT_EQ(log.Of("text").size(), 1u);
  EXPECT_EQ(log.Of("line").size(), 1u);
  EXPECT_EQ(drawn, DrawnTexts{"0m"});
}

// Second labels' drop lines, then the first's (with the long line from y = 5 to 44 below the box
// at 20 + 100), then the callouts of the second and of the first. A callout's box stands 12 off
// its anchor; its pointer is 14 wide, reaches the anchor and overlaps the box by the corner
// radius (5), each x kept within the box.
TEST_P(LabelThemes, CalloutsDrawDropLinesFirstThenPointersAndBoxes) {
  DiagramPart part;
  part.HasBox = true;
  part.AxisYs = DoubleVector::FromSequence({160.0, 160.0});
  const geometry::TextLabelStyle callout = ResultStyle().DefaultLabel();
  DiagramLabel up{"50", Box2D::Init(79.0, 135.6, 42.0, 14.4), DoubleVector::CreateXY(100.0, 150.0), callout, false,
                  true};
  DiagramLabel down{"-2", Box2D::Init(45.0, 170.0, 42.0, 14.4), DoubleVector::CreateXY(50.0, 170.0), callout, false,
                    false};
  const std::vector<DiagramLabel> first{up};
  const std::vector<DiagramLabel> second{down};
  ResultStyle style;
  CallLog log;
  DrawnTexts drawn;
  part.DrawLabelCallouts(style, log, drawn, kLabelBoxAt, kLabelBoxSize, first, second, 5.0);

  const auto theme = symbols::AppTheme::Current();
  const std::string white = " pen 1 " + geometry::ColorRgba::White.ToString() + " crisp";
  const std::string group = " pen 1 " + theme->CreateGroupFill()->Color().ToString() + " crisp";
  const std::string fill = " brush " + symbols::AppTheme::BlueDark.ToString();
  ASSERT_GE(log.lines.size(), 7u);
  EXPECT_EQ(log.lines[0], "line (50, 160) (50, 170)" + white);
  EXPECT_EQ(log.lines[1], "line (100, 5) (100, 164)" + group);
  EXPECT_EQ(log.lines[2], "line (100, 160) (100, 150)" + white);
  // Below: the box moved down to 182, the pointer up to the anchor, its left x kept at 45.
  EXPECT_EQ(log.lines[3], "fill (45, 182) (50, 170) (57, 182) (57, 187) (45, 187)" + fill);
  EXPECT_EQ(log.lines[4].rfind("box (45, 182) (87, 196.4)", 0), 0u) << log.lines[4];
  // Above: the box moved up to 123.6 .. 138.
  const auto upper =
      std::find(log.lines.begin(), log.lines.end(), "fill (93, 138) (100, 150) (107, 138) (107, 133) (93, 133)" + fill);
  EXPECT_NE(upper, log.lines.end());
  EXPECT_EQ(log.Of("box").back().rfind("box (79, 123.6) (121, 138)", 0), 0u);

  style.ShowMarks = false;
  CallLog hidden;
  part.DrawLabelCallouts(style, hidden, drawn, kLabelBoxAt, kLabelBoxSize, first, second, 5.0);
  EXPECT_TRUE(hidden.lines.empty());
}

}  // namespace
}  // namespace ui::sketch
