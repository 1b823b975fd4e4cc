// Section dimensions: the sides and their quarter turns, when dimensions are shown, the chains
// drawn for every kind of section (checked against the published shape tables), label
// directions, highlighting and the label style at the figure's scale.
//
// Published values: the shipped US shape tables (resources/catalogue/us-*.csv, from the steel
// manual's shape database), as numbers in inches; the typed shapes in millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FigureTestSupport.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Vector2DConversions.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionDimensions.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/Side.h"
#include "numeric/DoubleVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"

namespace geometry::figures {
namespace {

using figuretest::DrawCall;
using figuretest::kFormat;
using figuretest::RecordingTarget;
using numeric::DoubleVector;

TEST(Side, VectorsAndQuarterTurnsOfTheFourSides) {
  struct Case {
    std::int32_t side;
    double outX, outY, alongX, alongY;
    std::int32_t turned;
  };
  constexpr Case kCases[] = {
      {0, -1, 0, 0, 1, 2}, {1, 1, 0, 0, 1, 3}, {2, 0, -1, 1, 0, 1}, {3, 0, 1, 1, 0, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.side);
    EXPECT_EQ(DoubleVector::CreateXY(c.outX, c.outY), Side::OutwardVector(c.side));
    EXPECT_EQ(DoubleVector::CreateXY(c.alongX, c.alongY), Side::AlongVector(c.side));
    EXPECT_EQ(c.turned, Side::QuarterTurn(c.side));
  }
}

// A code above 3 and a negative code alike are reported; the vectors are zero and the base 0.
TEST(Side, CodesOutsideTheFourSidesAreReported) {
  for (const std::int32_t side : {4, -1}) {
    SCOPED_TRACE(side);
    testsupport::CapturedReports reports(services::Guard::Soft());
    EXPECT_EQ(DoubleVector::Zero2(), Side::OutwardVector(side));
    EXPECT_EQ(DoubleVector::Zero2(), Side::AlongVector(side));
    EXPECT_EQ(side, Side::QuarterTurn(side));
    EXPECT_EQ(0.0, Side::BaseCoordinate(Box2D::Init(10, 20, 30, 40), side));
    ASSERT_EQ(4U, reports->messages.size());
    EXPECT_EQ("dimension side " + std::to_string(side) + " is not one of 0 (left), 1 (right), 2 (top), 3 (bottom)",
              reports->messages[0]);
  }
}

// Side 0 after 0 to 4 quarter turns is 0, 2, 1, 3, 0. Negative angles turn as their positive
// equivalents (-90 as 270).
TEST(Side, RotateByAngleTurnsByTheNearestQuarterTurns) {
  struct Case {
    std::int32_t angle;
    std::int32_t side;
  };
  constexpr Case kCases[] = {{0, 0},   {45, 0},  {46, 2},  {90, 2},  {135, 2},  {136, 1},  {225, 1},
                             {226, 3}, {315, 3}, {316, 0}, {359, 0}, {-90, 3}, {-180, 1}, {450, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(c.side, Side::RotateByAngle(0, c.angle));
  }
}

TEST(SectionDimensions, AreShownWithin22AndAHalfDegreesOfAQuarterTurn) {
  struct Case {
    std::int32_t angle;
    bool shown;
  };
  constexpr Case kCases[] = {{0, true}, {22, true}, {23, false}, {67, false}, {68, true}, {-22, true}, {45, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(c.shown, SectionDimensions::IsShown(c.angle) >= 0.0);
  }
  EXPECT_EQ(1.0, SectionDimensions::IsShown(90));
  EXPECT_EQ(-1.0, SectionDimensions::IsShown(30));
}

class DimensionTest : public ::testing::Test {
 protected:
  DimensionTest() { environment_ = figuretest::InstallTheme(); }

  // The view of a 300 x 240 box at scale 1.
  static FigureView View() { return FigureView::ForBox(Box2D::Init(0, 0, 300, 240)); }

  static numeric::UnitPreferences Preferences(const numeric::UnitDefinition& unit) {
    auto preferences = numeric::UnitPreferences::Create();
    preferences.SetUnit(numeric::QuantityKindTags::Length, unit.Key);
    return preferences;
  }

  std::shared_ptr<testsupport::FakeDisplayEnvironment> environment_;
  DocumentGraphics graphics_;
};

// One line per definition, in definition order, on its side's line: (level + 0.5) x 1.1 label
// heights inside the deflated box edge, its ends at the measured points' coordinates along it,
// extension lines from the measured points to its ends, the label at its middle with the table
// value in the user's unit. At 90° the sides turn: 0 -> 2, 1 -> 3, 2 -> 1, 3 -> 0.
TEST_F(DimensionTest, ChainsOfEveryKindStandOnTheirSidesWithThePublishedValues) {
  struct Case {
    const char* name;
    std::shared_ptr<const engine::codes::ParametricShape> (*shape)();
    bool metric;
    std::vector<double> values;  // in the table's unit, in row order
  };
  const Case cases[] = {
      {"W18X50", [] { return figuretest::CatalogueShape("W18X50"); }, false, {18.0, 0.355, 7.50, 0.570, 7.50, 0.570}},
      {"C10X20", [] { return figuretest::CatalogueShape("C10X20"); }, false, {10.0, 0.379, 0.436, 2.74, 0.436, 2.74}},
      {"L4X4X1/2", [] { return figuretest::CatalogueShape("L4X4X1/2"); }, false, {4.00, 0.500, 4.00, 0.500}},
      {"WT9X25", [] { return figuretest::CatalogueShape("WT9X25"); }, false, {9.00, 0.355, 7.50, 0.570}},
      {"HSS8X4X1/4", [] { return figuretest::CatalogueShape("HSS8X4X1/4"); }, false, {8.00, 4.00, 0.233, 0.233}},
      // The inner diameter by hand: 6.63 - 2 x 0.233 = 6.164.
      {"HSS6.625X0.250", [] { return figuretest::CatalogueShape("HSS6.625X0.250"); }, false, {6.63, 6.164}},
      {"lipped channel", figuretest::LippedChannel, true, {200, 2.5, 75, 20}},
      {"unequal I", figuretest::UnequalI, true, {400, 10, 250, 12, 160, 20}},
  };
  constexpr std::int32_t kTurned[] = {2, 3, 1, 0};
  for (const Case& c : cases) {
    const numeric::UnitDefinition unit =
        c.metric ? numeric::UnitDefinitions::Millimetre() : numeric::UnitDefinitions::Inch();
    const numeric::UnitPreferences preferences = Preferences(unit);
    for (const int angle : {0, 90}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle));
      const SectionFigureData data = figuretest::DataOf(c.shape(), angle, figuretest::PlainScheme(), true);
      ASSERT_EQ(c.values.size(), data.Dimensions.size());
      FigureView view = View();
      const numeric::TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view);
      RecordingTarget target;
      const DimensionLabelList pairs =
          SectionDimensions::Draw(graphics_, target, data, view, m, kFormat, preferences);
      const std::vector<DrawCall> lines = target.Of("line");
      ASSERT_EQ(3 * data.Dimensions.size(), lines.size());
      ASSERT_EQ(data.Dimensions.size(), pairs.size());
      const float margin = static_cast<float>(data.Scheme.DimensionMargin * view.Scale);
      const Box2D box = view.TargetBox.Deflate(margin, margin);
      for (std::size_t i = 0; i < data.Dimensions.size(); ++i) {
        SCOPED_TRACE(i);
        const SectionDimension& d = *data.Dimensions[i];
        EXPECT_EQ(&d, pairs[i].Definition.get());
        const std::string text = services::NumberText::FormatQuantity(numeric::Quantity::Create(unit, c.values[i]),
                                                                      std::nullopt, &preferences, kFormat, true,
                                                                      false, true, false, false);
        EXPECT_EQ(text, pairs[i].Label.Layout->ToString());
        const double h =
            TextLabelStyle::MeasurePadded(graphics_, text, ApplyScale(data.DimensionLabelStyle, view)).Y();
        const double inset = (d.Level + 0.5) * 1.1 * h;
        const std::int32_t side = angle == 0 ? d.Side : kTurned[d.Side];
        const Vector2D p1 = Transform(d.PointA, m);
        const Vector2D p2 = Transform(d.PointB, m);
        const DrawCall& line = lines[3 * i];
        const Vector2D j = line.Points[0];
        const Vector2D k = line.Points[1];
        constexpr double kTol = 1e-9;
        if (side <= 1) {
          const double x = side == 0 ? box.Left() + inset : box.Right() - inset;
          EXPECT_NEAR(x, j.X, kTol);
          EXPECT_NEAR(x, k.X, kTol);
          EXPECT_NEAR(p1.Y, j.Y, kTol);
          EXPECT_NEAR(p2.Y, k.Y, kTol);
        } else {
          const double y = side == 2 ? box.Top() + inset : box.Bottom() - inset;
          EXPECT_NEAR(y, j.Y, kTol);
          EXPECT_NEAR(y, k.Y, kTol);
          EXPECT_NEAR(p1.X, j.X, kTol);
          EXPECT_NEAR(p2.X, k.X, kTol);
        }
        const std::vector<Vector2D> first = {p1, j};
        const std::vector<Vector2D> second = {p2, k};
        for (std::size_t n = 0; n < 2; ++n) {
          EXPECT_NEAR(first[n].X, lines[3 * i + 1].Points[n].X, kTol);
          EXPECT_NEAR(first[n].Y, lines[3 * i + 1].Points[n].Y, kTol);
          EXPECT_NEAR(second[n].X, lines[3 * i + 2].Points[n].X, kTol);
          EXPECT_NEAR(second[n].Y, lines[3 * i + 2].Points[n].Y, kTol);
        }
        // The line is as long as the published value at the figure's scale: the right corners.
        const double metres = numeric::Quantity::Create(unit, c.values[i]).BaseValue();
        EXPECT_NEAR_REL(metres * m.M11(), std::hypot(k.X - j.X, k.Y - j.Y), 1e-9);
        EXPECT_NEAR((j.X + k.X) / 2, pairs[i].Label.Anchor.X(), kTol);
        EXPECT_NEAR((j.Y + k.Y) / 2, pairs[i].Label.Anchor.Y(), kTol);
      }
    }
  }
}

// Side 0 (the W's height) is drawn on side 1 at 180° and on side 3 at 270° (and at -90°).
TEST_F(DimensionTest, HalfAndThreeQuarterTurnsMoveTheHeightToItsSides) {
  const auto preferences = Preferences(numeric::UnitDefinitions::Inch());
  struct Case {
    int angle;
    bool right;  // side 1 (else side 3)
  };
  constexpr Case kCases[] = {{180, true}, {270, false}, {-90, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.angle);
    const SectionFigureData data = figuretest::DataOf(figuretest::CatalogueShape("W18X50"), c.angle,
                                                      figuretest::PlainScheme());
    FigureView view = View();
    const numeric::TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view);
    RecordingTarget target;
    const auto pairs = SectionDimensions::Draw(graphics_, target, data, view, m, kFormat, preferences);
    ASSERT_FALSE(pairs.empty());
    const DrawCall height = target.Of("line")[0];
    const double h = pairs[0].Label.Size.Y();
    if (c.right) {
      EXPECT_NEAR(view.TargetBox.Right() - 4 - 0.55 * h, height.Points[0].X, 1e-9);
    } else {
      EXPECT_NEAR(view.TargetBox.Bottom() - 4 - 0.55 * h, height.Points[0].Y, 1e-9);
      // A real length, not a line collapsed onto one point.
      EXPECT_GT(std::fabs(height.Points[0].X - height.Points[1].X), 100.0);
    }
  }
}

TEST_F(DimensionTest, NothingIsDrawnWhileTheSectionStandsBetweenQuarterTurns) {
  const SectionFigureData data =
      figuretest::DataOf(figuretest::CatalogueShape("W18X50"), 30, figuretest::PlainScheme());
  FigureView view = View();
  const auto m = SectionFigure::Instance().ViewTransform(data, view);
  RecordingTarget target;
  EXPECT_TRUE(SectionDimensions::Draw(graphics_, target, data, view, m, kFormat,
                                      Preferences(numeric::UnitDefinitions::Inch()))
                  .empty());
  EXPECT_TRUE(target.Calls.empty());
}

// Lines along y get labels turned to (0, |dy|), lines along x stay upright with (|dx|, 0), and a
// line of no length keeps (1, 0).
TEST_F(DimensionTest, LabelsTurnAlongTheirLines) {
  struct Case {
    const char* source;
    std::int32_t side;
    double x1, y1, x2, y2;
    double dx, dy;
  };
  constexpr Case kCases[] = {{"left", 0, 50, 100, 60, 40, 0, 60},
                             {"right", 1, 50, 40, 60, 100, 0, 60},
                             {"top", 2, 80, 10, 20, 30, 60, 0},
                             {"bottom", 3, 20, 10, 80, 30, 60, 0},
                             {"coinciding", 0, 50, 70, 90, 70, 1, 0}};
  const FigureView view = View();
  const Pen pen(ColorRgba::Black, 1);
  TextLabelStyle style;
  style.Font = FontSpec("Sans", 10);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    RecordingTarget target;
    const TextLabel label =
        SectionDimensions::DrawOne(graphics_, target, pen, pen, DoubleVector::CreateXY(c.x1, c.y1),
                                   DoubleVector::CreateXY(c.x2, c.y2), "10 in", c.side, 0.0, 0, view, style);
    EXPECT_EQ(DoubleVector::CreateXY(c.dx, c.dy), label.Style.Direction);
  }
}

// Only a value with a parameter index in the definition's set is highlighted: then the line is
// drawn in the theme's emphasis colour, three times as wide and crisp, the extension lines in
// the same colour, and the label sits on the highlight fill with the highlight ink.
TEST_F(DimensionTest, HighlightedDimensionsTakeTheThemeColours) {
  const auto preferences = Preferences(numeric::UnitDefinitions::Inch());
  SectionFigureData data = figuretest::DataOf(figuretest::CatalogueShape("W18X50"), 0, figuretest::PlainScheme());
  const auto makeDefinition = [&](std::optional<std::int32_t> index) {
    auto d = std::make_shared<SectionDimension>(*data.Dimensions[0]);
    d->HighlightIndices = {1, 3};
    d->Value = [index](const engine::codes::ParametricShape&) {
      return DimensionValue{numeric::Quantity::Create(numeric::UnitDefinitions::Inch(), 18), index};
    };
    return d;
  };
  data.Dimensions = {makeDefinition(std::nullopt), makeDefinition(2), makeDefinition(3)};
  FigureView view = View();
  const auto m = SectionFigure::Instance().ViewTransform(data, view);
  RecordingTarget target;
  const auto pairs = SectionDimensions::Draw(graphics_, target, data, view, m, kFormat, preferences);
  ASSERT_EQ(3U, pairs.size());
  const auto lines = target.Of("line");
  const auto theme = ui::framework::Theme::Current();
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ColorRgba(255, 40, 40, 40), lines[3 * i].Colour);
    EXPECT_EQ(1.0, lines[3 * i].Width);
    EXPECT_EQ(nullptr, pairs[i].Label.Style.Background);
  }
  EXPECT_EQ(theme->SurfaceColor(), lines[6].Colour);
  EXPECT_EQ(3.0, lines[6].Width);
  EXPECT_EQ(1, lines[6].Smoothing);
  EXPECT_EQ(theme->SurfaceColor(), lines[7].Colour);
  EXPECT_EQ(0.5, lines[7].Width);
  const auto* fill = dynamic_cast<const SolidBrush*>(pairs[2].Label.Style.Background.get());
  ASSERT_NE(nullptr, fill);
  EXPECT_EQ(theme->HighlightFill(), fill->Color());
  EXPECT_EQ(theme->HighlightInk(), pairs[2].Label.Style.TextColor);
}

// The font follows the scale; with ScaleAlpha so does the text's alpha, clamped to a byte.
TEST_F(DimensionTest, TheLabelStyleFollowsTheScale) {
  TextLabelStyle style;
  style.Font = FontSpec("Sans", 10);
  style.TextColor = ColorRgba(200, 10, 20, 30);
  struct Case {
    double scale;
    bool scaleAlpha;
    double size;
    std::int32_t alpha;
  };
  constexpr Case kCases[] = {{0.5, false, 5, 200}, {0.5, true, 5, 100}, {2, true, 20, 255}, {0.25, true, 2.5, 50}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.scale);
    FigureView view = View();
    view.Scale = c.scale;
    view.ScaleAlpha = c.scaleAlpha;
    const TextLabelStyle scaled = ApplyScale(style, view);
    EXPECT_DOUBLE_EQ(c.size, scaled.Font.Size());
    EXPECT_EQ(ColorRgba(c.alpha, 10, 20, 30), scaled.TextColor);
  }
}

// Dimensions measure half way along the member: with depth 0 in the plane of the back cap.
TEST_F(DimensionTest, PointsAreMeasuredHalfWayAlongTheMember) {
  const auto preferences = Preferences(numeric::UnitDefinitions::Inch());
  SectionFigureData data = figuretest::DataOf(figuretest::CatalogueShape("L4X4X1/2"), 0, figuretest::PlainScheme());
  data.Dimensions.resize(1);
  FigureView view = View();
  // The view matrix moves a point by (z, 2z) for its z.
  numeric::TransformMatrix m = numeric::TransformMatrix::Identity();
  m.SetElement(2, 0, 1.0);
  m.SetElement(2, 1, 2.0);
  const Vector2D a = data.Dimensions[0]->PointA;
  for (const double depth : {0.0, 10.0}) {
    SCOPED_TRACE(depth);
    view.Depth = depth;
    RecordingTarget target;
    (void)SectionDimensions::Draw(graphics_, target, data, view, m, kFormat, preferences);
    const DrawCall extension = target.Of("line")[1];
    EXPECT_DOUBLE_EQ(a.X - depth / 2, extension.Points[0].X);
    EXPECT_DOUBLE_EQ(a.Y - depth, extension.Points[0].Y);
  }
}

}  // namespace
}  // namespace geometry::figures
