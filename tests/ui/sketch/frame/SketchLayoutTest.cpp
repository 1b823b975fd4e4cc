// The sketch's bounds, fit and point mapping against hand-worked cases, and the capped symbol size.
#include "ui/sketch/frame/SketchLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"

namespace ui::sketch {
namespace {

using geometry::Box2D;
using numeric::DoubleVector;
using sketchtest::Node;

// The corners come in the order left, top, right, bottom, and Top is the smaller y even for a box
// in model metres, where y points up.
void ExpectBox(const Box2D& box, double x0, double y0, double x1, double y1) {
  EXPECT_DOUBLE_EQ(x0, box.Left());
  EXPECT_DOUBLE_EQ(y0, box.Top());
  EXPECT_DOUBLE_EQ(x1, box.Right());
  EXPECT_DOUBLE_EQ(y1, box.Bottom());
}

// The count is asserted before X and Y are read. A failed ASSERT leaves this helper but not the
// test that called it, which goes on with its next line.
void ExpectView(const numeric::TransformMatrix& t, double mx, double my, double vx, double vy) {
  const DoubleVector v = SketchLayout::ToView(t, DoubleVector::CreateXY(mx, my));
  ASSERT_EQ(2, v.Count());
  EXPECT_NEAR(vx, v.X(), 1e-12) << "model (" << mx << ", " << my << ")";
  EXPECT_NEAR(vy, v.Y(), 1e-12) << "model (" << mx << ", " << my << ")";
}

// Width and height are widened separately, and just where the nodes span nothing: the column at x
// = 1 gets -4..6 across but keeps 0..4 in height. An extent of zero would leave the fit without a
// finite ratio.
TEST(SketchLayout, BoundsWidenAnEmptyExtentByFiveMetresOnEachSide) {
  struct Case {
    const char* source;
    std::vector<engine::records::SketchNode> nodes;
    double x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"no nodes: the 10 m box about the origin", {}, -5, -5, 5, 5},
      {"one node at (3, 4): both widenings", {Node("a", 3, 4)}, -2, -1, 8, 9},
      {"a 6 m horizontal member: height widened", {Node("a", 0, 0), Node("b", 6, 0)}, 0, -5, 6, 5},
      {"a 4 m column: width widened", {Node("a", 1, 0), Node("b", 1, 4)}, -4, 0, 6, 4},
      {"a frame: the nodes' box as it is", {Node("a", 0, 0), Node("b", 0, 3), Node("c", 5, 3)}, 0, 0, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExpectBox(SketchLayout::Bounds(*sketchtest::Model(c.nodes).Project), c.x0, c.y0, c.x1, c.y1);
  }
}

TEST(SketchLayout, FitTakesTheSmallerRatioCentresTheModelAndTurnsYUp) {
  // A 6 m horizontal member in a 600 x 400 view: bounds 6 x 10, f = min(600 / 6, 400 / 10) = 40.
  const auto model = sketchtest::Model({Node("a", 0, 0), Node("b", 6, 0)});
  const auto t = SketchLayout::FitTransform(SketchLayout::Bounds(*model.Project), Box2D::Init(0, 0, 600, 400));
  ExpectView(t, 3, 0, 300, 200);  // the model centre on the view centre
  ExpectView(t, 0, 0, 180, 200);
  ExpectView(t, 6, 0, 420, 200);
  ExpectView(t, 3, 1, 300, 160);  // model up is view up

  struct Case {
    const char* source;
    Box2D model, view;
    double f;
  };
  // The ratios named here are width over height. The scale not taken is the larger one in each
  // case (300 / 6 = 50, 300 / 2 = 150, 1000 / 10 = 100), and with it the model would stick out of
  // the view.
  const Case cases[] = {
      {"view ratio 1 above model ratio 0.6: the height ratio", Box2D::FromCorners(0, -5, 6, 5),
       Box2D::Init(0, 0, 300, 300), 30},
      {"view ratio 1 not above model ratio 5: the width ratio", Box2D::Init(0, 0, 10, 2), Box2D::Init(0, 0, 300, 300),
       30},
      {"view ratio 10 above 1: the height ratio", Box2D::Init(0, 0, 10, 10), Box2D::Init(0, 0, 1000, 100), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto fit = SketchLayout::FitTransform(c.model, c.view);
    // Two points 1 m apart in both directions give the scale as a difference, which cancels the
    // shift; in y it is negative because view y grows downward.
    const DoubleVector a = SketchLayout::ToView(fit, DoubleVector::CreateXY(0, 0));
    const DoubleVector b = SketchLayout::ToView(fit, DoubleVector::CreateXY(1, 1));
    EXPECT_NEAR(c.f, b.X() - a.X(), 1e-12);
    EXPECT_NEAR(-c.f, b.Y() - a.Y(), 1e-12);
  }
}

TEST(SketchLayout, ToModelPointUndoesToViewAndShowsTheUsersUnit) {
  const auto t = SketchLayout::FitTransform(Box2D::FromCorners(0, -5, 6, 5), Box2D::Init(0, 0, 300, 300));
  auto preferences = numeric::UnitPreferences::Create();
  // The preference changes the unit a length is shown in, not its value: x = 3 must come back as 3
  // metres in base units although its display unit is mm.
  preferences.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Millimetre().Key);
  for (const auto& [x, y] : {std::pair{3.0, 0.0}, std::pair{-1.25, 4.5}, std::pair{6.0, -5.0}}) {
    const DoubleVector view = SketchLayout::ToView(t, DoubleVector::CreateXY(x, y));
    const auto point = SketchLayout::ToModelPoint(t.Inverse(), view, preferences);
    EXPECT_NEAR(x, point.X.BaseValue(), 1e-12);
    EXPECT_NEAR(y, point.Y.BaseValue(), 1e-12);
    EXPECT_EQ("mm", point.X.EffectiveDisplayUnit().Text());
  }
}

TEST(SketchLayout, AZeroSizeViewMapsEveryPointToItsCentreAndHasNoInverse) {
  // Both ratios are 0 (0 / 6 and 0 / 10), so only the shift to (20, 30) remains. A matrix that
  // sends the whole plane to one point cannot be inverted, which TryInverse reports as an absent
  // value.
  const auto t = SketchLayout::FitTransform(Box2D::FromCorners(0, -5, 6, 5), Box2D::Init(20, 30, 0, 0));
  ExpectView(t, 0, 0, 20, 30);
  ExpectView(t, 6, 5, 20, 30);
  EXPECT_TRUE(t.TryInverse().IsAbsent());
}

TEST(SketchLayout, SymbolSizeGrowsWithTheZoomUpTo220ViewUnitsPerMetre) {
  const sketchtest::SketchTheme theme;
  struct Case {
    const char* source;
    double f, a, expected;
  };
  // The shift (17, 23) of the transform must not enter the size, which depends on the scale and
  // the metres alone.
  const Case cases[] = {
      {"100 per metre: 0.4 x 100", 100, 0.4, 40},
      {"1000 per metre: held at 0.4 x 220", 1000, 0.4, 88},
      {"exactly 220 per metre", 220, 0.1, 22},
      {"30 per metre, the end marker's 0.1", 30, 0.1, 3},
      {"a view of scale 0 shows symbols at size 0", 0, 0.4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR(c.expected, SketchLayout::SymbolSize(sketchtest::ScaleAt(c.f, 17, 23), c.a), 1e-9);
  }
  EXPECT_NEAR(40.0, SketchLayout::NodeSymbolSize(sketchtest::ScaleAt(100, 0, 0)), 1e-9);
}

// No theme object is made here, and that is what makes the call throw. A theme that outlived
// another test would hide this, so they are kept local to their tests.
TEST(SketchLayout, SymbolSizeNeedsTheTheme) {
  EXPECT_THROW((void)SketchLayout::SymbolSize(sketchtest::ScaleAt(100, 0, 0), 0.4), services::NullReferenceError);
}

// With S = 40 a bar is S / 4 = 10 thick and its centre 15 out, so its outer edge lies at 20 = S /
// 2, flush with the symbol. The left bar comes before the right one, the upper before the lower.
TEST(SketchLayout, BarBoxesStandThreeEighthsOfTheSymbolFromTheNode) {
  // At 100 view units per metre S = 40: bars 10 x 40 centred 15 left and right of the node.
  const auto x = SketchLayout::XBarBoxes(DoubleVector::CreateXY(100, 200), 40);
  ExpectBox(x[0], 80, 180, 90, 220);
  ExpectBox(x[1], 110, 180, 120, 220);
  const auto y = SketchLayout::YBarBoxes(DoubleVector::CreateXY(100, 200), 40);
  ExpectBox(y[0], 80, 180, 120, 190);
  ExpectBox(y[1], 80, 210, 120, 220);
}

}  // namespace
}  // namespace ui::sketch
