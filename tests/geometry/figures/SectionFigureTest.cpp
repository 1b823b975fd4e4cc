// The section figure renderer: the fits (checked by hand), the guards against degenerate scales
// and depths, the family fit, the painting order and its parts, the edge rule, the axes and
// their names, and the figure without an outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FigureTestSupport.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "geometry/drawing/Vector2DConversions.h"
#include "geometry/figures/ExtrudedView.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/DoubleVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "tests/support/TestSupport.h"

namespace geometry::figures {
namespace {

using figuretest::DrawCall;
using figuretest::kFormat;
using figuretest::RecordingTarget;
using numeric::DoubleVector;
using numeric::TransformMatrix;

SectionOutline Polygonal(std::vector<Vector2D> points) {
  SectionOutline outline;
  outline.Parts.push_back(OutlinePart::Pair(points, points));
  return outline;
}

// The 2 x 4 rectangle centred on the origin, counter-clockwise.
SectionOutline Rectangle2x4() { return Polygonal({{-1, -2}, {1, -2}, {1, 2}, {-1, 2}, {-1, -2}}); }

SectionFigureData DataWith(SectionOutline outline) {
  SectionFigureData data;
  data.Outline = MarkedOutline{std::move(outline), std::nullopt};
  data.Scheme = figuretest::PlainScheme();
  data.Scheme.ShowDimensions = false;
  data.Theme = figuretest::CurrentFigureTheme();
  return data;
}

Vector2D Map(const TransformMatrix& m, double x, double y) { return Transform(Vector2D{x, y}, m); }

class FigureTest : public ::testing::Test {
 protected:
  FigureTest() : environment_(figuretest::InstallTheme()) {
    preferences_.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Inch().Key);
  }

  DimensionLabelList Draw(RecordingTarget& target, const SectionFigureData& data, const FigureView& view,
                          const TransformMatrix& m) {
    return SectionFigure::Instance().Draw(graphics_, target, data, view, m, kFormat, preferences_);
  }

  std::shared_ptr<testsupport::FakeDisplayEnvironment> environment_;
  DocumentGraphics graphics_;
  numeric::UnitPreferences preferences_ = numeric::UnitPreferences::Create();
};

// By hand: at scale 10 the 2 x 4 box becomes 20 x 40, centred on (50, 50): corners (40, 30) and
// (60, 70); the depth is the fixed length over the scale, 100 / 10.
TEST_F(FigureTest, FitWithScaleCentresTheScaledBoxOnTheOrigin) {
  const SectionFigureData data = DataWith(Rectangle2x4());
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 100, 100));
  view.FixedLength = 100;
  view.OriginX = 50;
  view.OriginY = 50;
  const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view, 10.0);
  EXPECT_DOUBLE_EQ(10.0, view.Depth);
  EXPECT_EQ((Vector2D{40, 30}), Map(m, -1, -2));
  EXPECT_EQ((Vector2D{60, 70}), Map(m, 1, 2));
  // The offset is added last, in target units.
  const TransformMatrix shifted =
      SectionFigure::Instance().ViewTransform(data, view, 10.0, DoubleVector::CreateXY(5, -5));
  EXPECT_EQ((Vector2D{65, 65}), Map(shifted, 1, 2));
}

// By hand: the box (0, 0)-(200, 100) less a margin of 10 leaves 180 x 80; the 2 x 4 rectangle
// fits at s = min(180 / 2, 80 / 4) = 20, centred on (100, 50): (1, 2) -> (120, 90).
TEST_F(FigureTest, FitToBoxFillsTheBoxLessTheMargin) {
  SectionFigureData data = DataWith(Rectangle2x4());
  data.Scheme.FigureMargin = 10;
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 200, 100));
  const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view);
  EXPECT_EQ((Vector2D{120, 90}), Map(m, 1, 2));
  EXPECT_EQ((Vector2D{80, 10}), Map(m, -1, -2));
}

// Sections of a family are drawn in proportion: with w0 = 100 and dw = 200 a section 100 wide
// gets 15 % of the room (ratio 0 raised), one 400 wide all of it (ratio 1.5 capped). A family
// without a range takes ratio 1; a section without a width is drawn at scale 1 instead of an
// infinite one.
TEST_F(FigureTest, TheFamilyFitScalesBySizeWithoutDividingByZero) {
  struct Case {
    const char* source;
    double width;
    QuadValue extents;
    double scale;
  };
  // The room across is 200 - 2 x 40 = 120.
  const Case kCases[] = {
      {"smallest", 100, {100, 200, 0, 0}, 120.0 / 100 * 0.15},
      {"largest", 400, {100, 200, 0, 0}, 120.0 / 400},
      {"in between", 200, {100, 200, 0, 0}, 120.0 / 200 * 0.5},
      {"no range", 300, {100, 0, 0, 0}, 120.0 / 300},
      {"no width", 0, {100, 200, 0, 0}, 1.0},
      {"measured on y", 50, {100, 10, 0, 400}, (200.0 - 80) / 50 * 0.15},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    const double w = c.width / 2;
    SectionFigureData data = DataWith(Polygonal({{-w, -25}, {w, -25}, {w, 25}, {-w, 25}, {-w, -25}}));
    data.SizeExtents = c.extents;
    FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 200, 200));
    const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view);
    EXPECT_NEAR(c.scale, m.M11(), 1e-12);
    EXPECT_TRUE(std::isfinite(m.M41()));
  }
}

TEST_F(FigureTest, DegenerateScalesAndDepthsAreRefused) {
  const SectionFigureData data = DataWith(Rectangle2x4());
  FigureView fixed = FigureView::ForBox(Box2D::Init(0, 0, 100, 100));
  fixed.FixedLength = 100;
  const SectionFigure& figure = SectionFigure::Instance();
  const auto polygons = SectionOutline::ToPolygons(data.Outline->Outline);
  FigureView flat = fixed;
  flat.Depth = 0;
  RecordingTarget target;
  testsupport::ExpectFailures({
      {"no scale", [&] { (void)figure.ViewTransform(data, fixed); },
       testsupport::FailsWith<std::invalid_argument>, "a section figure of fixed length needs a scale"},
      {"zero scale", [&] { (void)figure.FitWithScale(fixed, polygons, DoubleVector::CreateXY(0, 0), 0.0, 100); },
       testsupport::FailsWith<std::invalid_argument>, "the figure scale 0 is not a positive finite number"},
      {"negative scale", [&] { (void)figure.FitWithScale(fixed, polygons, DoubleVector::CreateXY(0, 0), -2, 100); },
       testsupport::FailsWith<std::invalid_argument>, "the figure scale -2 is not a positive finite number"},
      {"infinite scale",
       [&] { (void)figure.FitWithScale(fixed, polygons, DoubleVector::CreateXY(0, 0), INFINITY, 100); },
       testsupport::FailsWith<std::invalid_argument>, "the figure scale Infinity is not a positive finite number"},
      {"zero depth", [&] { (void)figure.ProfilePath(flat, ExtrusionProfile{}); },
       testsupport::FailsWith<std::invalid_argument>, "the view depth 0 is not a non-zero finite length"},
      {"no parts", [&] { (void)Draw(target, DataWith(SectionOutline{}), fixed, TransformMatrix::Identity()); },
       testsupport::FailsWith<std::invalid_argument>, "the section figure was given an outline without parts"},
  });
}

// Without a matrix the profile runs from the origin over the fixed length along x, its offsets
// in target units.
TEST_F(FigureTest, TheProfileRunsFromTheOriginOverTheFixedLength) {
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 300, 100));
  view.FixedLength = 200;
  view.OriginX = 20;
  view.OriginY = 50;
  view.Depth = 4;
  ExtrusionProfile profile;
  profile.X = DoubleVector::FromSequence({0, 0.5, 1});
  profile.Y = DoubleVector::FromSequence({0, 10, 0});
  const DrawingPath path = SectionFigure::Instance().ProfilePath(view, profile);
  const std::vector<Vector2D> expected = {{20, 50}, {120, 60}, {220, 50}};
  EXPECT_EQ(expected, path.Points());
}

// Offsets given without positions are spread evenly along the member.
TEST_F(FigureTest, TheDrawnProfileFollowsTheViewsOffsets) {
  SectionFigureData data = DataWith(Rectangle2x4());
  data.ShowProfile = true;
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 300, 100));
  view.FixedLength = 200;
  view.OriginX = 20;
  view.OriginY = 50;
  view.HasProfile = true;
  view.ProfileY = DoubleVector::FromSequence({0, 10, 0});
  const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view, 10.0);
  RecordingTarget target;
  (void)Draw(target, data, view, m);
  const auto strokes = target.Of("stroke");
  ASSERT_EQ(2U, strokes.size());  // the cap outline, the profile
  EXPECT_EQ((std::vector<Vector2D>{{20, 50}, {120, 60}, {220, 50}}), strokes[1].Points);
}

TEST_F(FigureTest, AxisNamesSwapWhileTheSectionIsNotUpright) {
  struct Case {
    std::int32_t angle;
    bool swapped;
  };
  constexpr Case kCases[] = {{0, false}, {90, true}, {180, false}, {-180, false}, {-90, true}, {270, true}, {30, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.angle);
    SectionFigureData data = DataWith(Rectangle2x4());
    data.AngleDegrees = c.angle;
    FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 200, 100));
    view.ShowAxisNames = true;
    view.AxisNameGap = 6;
    RecordingTarget target;
    SectionFigure::Instance().DrawAxes(target, data, view, TransformMatrix::Identity());
    const auto texts = target.Of("text");
    ASSERT_EQ(4U, texts.size());
    const std::string h = c.swapped ? "y" : "x";
    const std::string v = c.swapped ? "x" : "y";
    EXPECT_EQ((std::vector<std::string>{h, h, v, v}),
              (std::vector<std::string>{texts[0].Text, texts[1].Text, texts[2].Text, texts[3].Text}));
  }
  EXPECT_TRUE(SectionFigure::IsSideways(-90));
  EXPECT_FALSE(SectionFigure::IsSideways(-180));
  EXPECT_TRUE(SectionFigure::IsUpright(-180));
  EXPECT_FALSE(SectionFigure::IsUpright(45));
}

// The axes cross the whole box at the section's centre; the dot has radius 2.5 x scale.
TEST_F(FigureTest, AxesCrossTheBoxAtTheCentreWithAScaledDot) {
  SectionFigureData data = DataWith(Rectangle2x4());
  data.Centre = DoubleVector::CreateXYZ(1, 1, 0);
  FigureView view = FigureView::ForBox(Box2D::Init(10, 20, 200, 100));
  view.Scale = 2;
  RecordingTarget target;
  const TransformMatrix m = TransformMatrix::TranslationXYZ(50, 60, 0);
  SectionFigure::Instance().DrawAxes(target, data, view, m);
  const auto lines = target.Of("line");
  ASSERT_EQ(2U, lines.size());
  EXPECT_EQ((std::vector<Vector2D>{{10, 61}, {210, 61}}), lines[0].Points);
  EXPECT_EQ((std::vector<Vector2D>{{51, 20}, {51, 120}}), lines[1].Points);
  EXPECT_EQ(1.0, lines[0].Width);  // 0.5 x 2
  const auto dot = target.Of("ellipse");
  ASSERT_EQ(1U, dot.size());
  EXPECT_EQ((std::vector<Vector2D>{{46, 56}, {56, 66}}), dot[0].Points);
  EXPECT_EQ(data.Scheme.AxisPen->Color(), dot[0].Fill);
}

// Faces are stroked only when the boundary has a blunt corner among its first vertices; a
// boundary that repeats a point, or a triangle, is filled without edges.
TEST_F(FigureTest, FacesAreStrokedOnlyForBoundariesWithABluntCorner) {
  struct Case {
    const char* source;
    std::vector<Vector2D> points;
    bool stroked;
  };
  const Case kCases[] = {
      {"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, true},
      {"repeated point", {{-1, -1}, {1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, false},
      {"triangle", {{-1, -1}, {1, -1}, {0, 1}, {-1, -1}}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    const SectionFigureData data = DataWith(Polygonal(c.points));
    FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 100, 100));
    view.FixedLength = 60;
    const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view, 10.0);
    RecordingTarget target;
    (void)Draw(target, data, view, m);
    EXPECT_EQ(c.stroked, !target.Of("fill+stroke").empty());
    EXPECT_EQ(c.stroked, target.Of("fill").size() == 1U);  // the one visible cap
  }
}

// The order of one drawing: side faces by depth, then the visible cap, then the dimension lines,
// the profile's under-stroke, the cap outline, the profile, the axes and the hatch lines.
TEST_F(FigureTest, PartsArePaintedBackToFrontInTheirOrder) {
  SectionFigureData data =
      figuretest::DataOf(figuretest::CatalogueShape("W18X50"), 0, figuretest::PlainScheme());
  data.Scheme.ProfileFillPen = std::make_shared<Pen>(ColorRgba(255, 0, 200, 0), 4.0);
  data.ShowProfile = true;
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 400, 300));
  engine::project::FigureStyle axes;
  engine::project::FigureStyle::CreateObliqueAxes(axes);
  engine::project::FigureStyle::InitVectors(view.Frame, axes.FirstAxis, axes.SecondAxis, axes.ThirdAxis);
  view.FixedLength = 150;
  view.OriginX = 200;
  view.OriginY = 150;
  const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view, 400.0);

  const ExtrudedFaces faces = ExtrudedView::Build(data.Outline->Outline, data.Scheme, view.Matrix, view.Depth,
                                                  std::nullopt, m, ExtrusionProfile{});
  std::vector<FacePaint> expected = ExtrudedView::SortByDepth(faces.SidePaints);
  for (const FacePaint& cap : faces.CapPaints) expected.push_back(cap);
  std::erase_if(expected, [](const FacePaint& p) { return p.FacesAway; });
  ASSERT_LT(expected.size(), faces.SidePaints.size() + 1);  // some faces face away

  RecordingTarget target;
  const DimensionLabelList labels = Draw(target, data, view, m);
  ASSERT_EQ(data.Dimensions.size(), labels.size());
  std::vector<std::string> ops;
  for (const DrawCall& call : target.Calls) {
    if (ops.empty() || ops.back() != call.Op) ops.push_back(call.Op);
  }
  // Faces (stroked sides, then the unstroked cap), dimensions, the profile's under-stroke and the
  // cap outline, the profile, the axes with their dot, the hatch.
  const std::vector<std::string> order = {"fill+stroke", "fill", "line", "stroke", "line", "ellipse", "line"};
  EXPECT_EQ(order, ops);
  std::size_t n = 0;
  for (const DrawCall& call : target.Calls) {
    if (call.Op != "fill" && call.Op != "fill+stroke") continue;
    ASSERT_LT(n, expected.size());
    EXPECT_EQ(expected[n].Path.Points(), call.Points) << "face " << n;
    ++n;
  }
  EXPECT_EQ(expected.size(), n);

  const auto strokes = target.Of("stroke");
  ASSERT_EQ(3U, strokes.size());  // under-stroke, cap outline, profile
  EXPECT_EQ(4.0, strokes[0].Width);
  EXPECT_EQ(data.Scheme.CapOutlinePen->Color(), strokes[1].Colour);
  EXPECT_EQ(data.Scheme.ProfilePen->Color(), strokes[2].Colour);
  // The hatch: the last lines, 3 wide in the cap colour blended 0.35 toward white.
  const auto lines = target.Of("line");
  const DrawCall& hatch = lines.back();
  EXPECT_EQ(3.0, hatch.Width);
  EXPECT_EQ(ExtrudedView::CapColorOf(data.Scheme).Blend(ColorRgba::White, 0.35), hatch.Colour);
}

// Hatch lines lie on the front cap: inside the box of its outline.
TEST_F(FigureTest, HatchLinesLieInsideTheFrontCap) {
  const SectionFigureData data =
      figuretest::DataOf(figuretest::CatalogueShape("WT9X25"), 0, figuretest::PlainScheme());
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 300, 300));
  view.FixedLength = 100;
  view.OriginX = view.OriginY = 150;
  const TransformMatrix m = SectionFigure::Instance().ViewTransform(data, view, 500.0);
  RecordingTarget target;
  (void)Draw(target, data, view, m);
  const auto strokes = target.Of("stroke");
  ASSERT_FALSE(strokes.empty());
  const Box2D cap = Box2D::BoundsOf(strokes[0].Points).Inflate(1e-9);
  std::size_t hatches = 0;
  for (const DrawCall& line : target.Of("line")) {
    if (line.Width != 3.0) continue;
    ++hatches;
    for (const Vector2D& p : line.Points) EXPECT_TRUE(cap.Contains(DoubleVector::CreateXY(p.X, p.Y)));
  }
  EXPECT_GT(hatches, 10U);
}

// A pen of width 0.4 at scale 0.5 is drawn at the thinnest width, 0.3 in single precision, with
// two thirds of its alpha.
TEST_F(FigureTest, PensThinnerThanTheThinnestFade) {
  SectionFigureData data = DataWith(Rectangle2x4());
  data.Scheme.CapOutlinePen = std::make_shared<Pen>(ColorRgba(255, 1, 2, 3), 0.4);
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 100, 100));
  view.Scale = 0.5;
  RecordingTarget target;
  (void)Draw(target, data, view, SectionFigure::Instance().ViewTransform(data, view));
  const auto outline = target.Of("stroke");
  ASSERT_EQ(1U, outline.size());
  EXPECT_EQ(0.30000001192092896, outline[0].Width);
  EXPECT_EQ(ColorRgba(170, 1, 2, 3), outline[0].Colour);
}

TEST_F(FigureTest, WithoutAnOutlineOnlyTheProfileFillIsDrawn) {
  SectionFigureData data;
  data.Scheme = figuretest::PlainScheme();
  data.Scheme.ProfileFillPen = std::make_shared<Pen>(ColorRgba::Green, 2.0);
  data.ShowAxes = true;
  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 100, 100));
  view.FixedLength = 80;
  view.Depth = 2;
  RecordingTarget target;
  EXPECT_TRUE(Draw(target, data, view, TransformMatrix::Identity()).empty());
  ASSERT_EQ(1U, target.Calls.size());
  EXPECT_EQ("stroke", target.Calls[0].Op);
  EXPECT_EQ(ColorRgba::Green, target.Calls[0].Colour);
  view.FixedLength.reset();
  RecordingTarget none;
  EXPECT_TRUE(Draw(none, data, view, TransformMatrix::Identity()).empty());
  EXPECT_TRUE(none.Calls.empty());
}

// The opacity reaches the brush clamped to a byte; the paint keeps its colour.
TEST_F(FigureTest, FacePaintOpacityIsClampedAndNotWrittenBack) {
  struct Case {
    double opacity;
    std::int32_t alpha;
  };
  const Case kCases[] = {{0.5, 100}, {2.0, 255}, {-1.0, 0}, {std::nan(""), 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.opacity);
    FacePaint paint;
    paint.Path.AddFigure(std::vector<Vector2D>{{0, 0}, {1, 0}, {1, 1}});
    paint.Color = ColorRgba(200, 1, 2, 3);
    paint.Pen = std::make_shared<Pen>(ColorRgba::Black, 1.0);
    RecordingTarget target;
    FacePaint::Paint(paint, target, false, c.opacity);
    ASSERT_EQ(1U, target.Calls.size());
    EXPECT_EQ("fill", target.Calls[0].Op);
    EXPECT_EQ(ColorRgba(c.alpha, 1, 2, 3), target.Calls[0].Fill);
    EXPECT_EQ(ColorRgba(200, 1, 2, 3), paint.Color);
  }
}

// The same renderer draws the same figure in the dark style once the environment switches: the
// background and the cap colour follow the theme. By hand, the default palette's Base (149, 180,
// 207) and Second (134, 162, 186) meet at (141, 171, 196); 30 % toward white that is (175, 196,
// 213), toward black (98, 119, 137), each channel truncated.
TEST_F(FigureTest, SwitchingToTheDarkStyleRecoloursTheFigure) {
  const SectionFigure* renderer = &SectionFigure::Instance();
  struct Case {
    bool dark;
    ColorRgba background;
    ColorRgba cap;
  };
  const Case kCases[] = {{false, ColorRgba::White, ColorRgba(255, 175, 196, 213)},
                         {true, ColorRgba::Black, ColorRgba(255, 98, 119, 137)}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dark);
    environment_->Dark = c.dark;
    const FigureTheme theme = figuretest::CurrentFigureTheme();
    RecordingTarget target;
    const SolidBrush background(ThemePalette::ContrastBackground(theme));
    target.FillRectangle(&background, 0, 0, 200, 200);
    engine::project::FigureStyle scheme = ThemePalette::BuildStyle(ThemePalette::ForName(std::nullopt), theme);
    scheme.ShowDimensions = false;
    SectionFigureData data = DataWith(Rectangle2x4());
    data.Scheme = scheme;
    FigureView view = FigureView::ForBox(Box2D::Init(0, 0, 200, 200));
    const TransformMatrix m = renderer->ViewTransform(data, view);
    (void)renderer->Draw(graphics_, target, data, view, m, kFormat, preferences_);
    EXPECT_EQ(renderer, &SectionFigure::Instance());
    ASSERT_EQ(c.background, target.Of("rectangle")[0].Fill);
    const auto caps = target.Of("fill");
    ASSERT_EQ(1U, caps.size());
    EXPECT_EQ(c.cap, caps[0].Fill);
  }
}

}  // namespace
}  // namespace geometry::figures
