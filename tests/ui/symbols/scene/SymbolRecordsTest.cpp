// Tests of the small records of the symbol drawings: the arrow record and its shape, the
// window of recent label boxes, and the layout side of value labels.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "tests/support/FixedMetrics.h"
#include "tests/support/TestSupport.h"
#include "ui/symbols/scene/ArrowSpec.h"
#include "ui/symbols/scene/RecentBoxes.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace ui::symbols {
namespace {

using geometry::Box2D;
using numeric::DoubleVector;

// Builds each record directly, with no scene or theme, and checks its defaults, copying,
// interpolation, eviction and measuring against numbers worked by hand. Each test makes its own
// objects, so no state passes from one to the next and their order does not matter. Label sizes
// come from a fixed measurer instead of real fonts, which keeps the expected widths and heights
// the same on every machine.
TEST(ArrowSpec, StartsAsAVerticalArrowAtTheOriginAtScaleOne) {
  const ArrowSpec arrow;
  EXPECT_EQ(std::numbers::pi / 2.0, arrow.Angle);
  EXPECT_EQ(1.5707963267948966, arrow.Angle);
  EXPECT_EQ(1.0, arrow.Scale);
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), arrow.Start);
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), arrow.OutlineEnd);
  // Start and End are equal in value but must be distinct vectors: with one shared vector, moving
  // one end in place would move the other.
  EXPECT_FALSE(arrow.Start.SameObject(arrow.End));
  EXPECT_FALSE(arrow.ExtentFactor);
  EXPECT_EQ(ArrowShape(), *arrow.Shape);
  EXPECT_EQ(0.0, arrow.StartValue + arrow.EndValue + arrow.StartWeight + arrow.EndWeight);
}

TEST(ArrowSpec, ACopySharesItsVectorsAndShapeAndADeepCopySharesNothing) {
  ArrowSpec arrow;
  arrow.StartValue = -3;
  const auto copy = arrow.Copy();
  EXPECT_EQ(-3, copy->StartValue);
  // SetX changes the vector in place, so the original sees it; the later assignment to End only
  // points the copy's field at another vector.
  copy->Start.SetX(5);
  copy->Shape->PressAmount = 0.25;
  EXPECT_EQ(5, arrow.Start.X());  // shared vector
  EXPECT_EQ(0.25, arrow.Shape->PressAmount);
  copy->End = DoubleVector::CreateXY(9, 9);
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), arrow.End);  // replaced, not shared

  // Taken after the edits above, so it begins with 5 and 0.25; its own later changes must not
  // reach the original.
  const auto deep = arrow.DeepCopy();
  EXPECT_EQ(5, deep->Start.X());
  EXPECT_EQ(0.25, deep->Shape->PressAmount);
  deep->Start.SetX(7);
  deep->Shape->PressAmount = 1;
  EXPECT_EQ(5, arrow.Start.X());
  EXPECT_EQ(0.25, arrow.Shape->PressAmount);
  // OutlineStart is never written here, so identity is compared, not value.
  EXPECT_FALSE(deep->OutlineStart.SameObject(arrow.OutlineStart));
}

TEST(ArrowShape, LerpMixesEveryNumberAndExtrapolatesOutsideZeroToOne) {
  const ArrowShape a(0, 2, -1, 0, 1);
  const ArrowShape b(4, 2, 1, 10, 3);
  EXPECT_EQ(a, *ArrowShape::Lerp(a, b, 0));
  EXPECT_EQ(b, *ArrowShape::Lerp(a, b, 1));
  // Halfway: 0 to 4 gives 2, -1 to 1 gives 0, 0 to 10 gives 5 and 1 to 3 gives 2.
  EXPECT_EQ(ArrowShape(2, 2, 0, 5, 2), *ArrowShape::Lerp(a, b, 0.5));
  // The factor is not clamped: at 2 the first number is 0 + 2 x 4 = 8 and the third -1 + 2 x 2 =
  // 3.
  EXPECT_EQ(ArrowShape(8, 2, 3, 20, 5), *ArrowShape::Lerp(a, b, 2));
}

TEST(RecentBoxes, KeepsTheLastBoxesUpToItsCapacityAndCountsTouchingAsOverlap) {
  RecentBoxes window(30);
  EXPECT_FALSE(window.Overlaps(Box2D::Init(0, 0, 5, 5)));
  // Boxes 5 wide start at 0, 10, ... 300, leaving gaps of 5; the 31st pushes out the oldest.
  for (int i = 0; i < 31; ++i) window.Add(Box2D::Init(10.0 * i, 0, 5, 5));
  EXPECT_EQ(30u, window.Boxes().size());
  // The first box is gone; the second is the oldest kept.
  EXPECT_FALSE(window.Overlaps(Box2D::Init(1, 1, 2, 2)));
  EXPECT_EQ(10.0, window.Boxes().front().X());
  EXPECT_TRUE(window.Overlaps(Box2D::Init(301, 1, 2, 2)));
  // Sharing an edge overlaps.
  EXPECT_TRUE(window.Overlaps(Box2D::Init(305, 0, 5, 5)));
  // The newest box ends at 305, so a start at 305.5 clears it.
  EXPECT_FALSE(window.Overlaps(Box2D::Init(305.5, 0, 4, 5)));

  testsupport::ExpectFailure<services::GuardFailure>([] { (void)RecentBoxes(0); },
                                                     "a window of recent boxes needs a capacity of at least 1, not 0");
}

TEST(ValueLabel, ClampsItsCentreIntoItsRange) {
  LabelGeometry geometry;
  geometry.SetMinX(0);
  geometry.SetMaxX(100);
  struct Case {
    const char* source;
    double x, width, expected;
  } const cases[] = {
      {"inside", 40, 30, 40},
      {"too far left", 2, 30, 15},
      {"too far right", 99, 30, 85},
      {"wider: the middle", 0, 120, 50},
  };
  // A centre may lie from 0 + width / 2 to 100 - width / 2, so 15 to 85 for a width of 30. At 120
  // those limits cross (60 and 40), and the middle of the range is used.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    double x = c.x;
    geometry.ClampCentre(c.width, x);
    EXPECT_EQ(c.expected, x);
  }
}

TEST(ValueLabel, UpdateMeasuresItsEntryAndShrinksTheFontAndGapIntoTheAvailableSize) {
  testsupport::FixedMetricMeasurer measurer;
  ValueLabel label;
  label.Geometry().Placement().Style.Font = geometry::FontSpec("Sans", 10);
  label.Geometry().Placement().Layout = geometry::LabelLayout::InitWithContent("abc");
  // The content: 15 + its gap 1.2 by 14.4; an icon adds a square of that height.
  label.Update(measurer);
  EXPECT_DOUBLE_EQ(16.2, label.Geometry().Size().X());
  EXPECT_DOUBLE_EQ(14.4, label.Geometry().Size().Y());
  // The drawer does nothing; its presence alone reserves the square, 16.2 + 14.4 = 30.6.
  label.SetIconDrawer([](auto&, const auto&, const auto&, const auto&) {});
  label.Update(measurer);
  EXPECT_DOUBLE_EQ(30.6, label.Geometry().Size().X());
  // Without this the icon's square would add to the widths below.
  label.SetIconDrawer(nullptr);

  // A typed "12.5" (20 x 12) and "kN" (10 x 12) with the gap 12: 42 wide. Into 23 - 2 = 21 of
  // width the font halves to 5; measured again with the gap still 12 (27 x 6), then the gap
  // halves to 6.
  label.SetEntryText("12.5");
  label.SetEntryUnitText("kN");
  label.SetAvailableSize(DoubleVector::CreateXY(23, 30));
  label.Update(measurer);
  EXPECT_EQ(5.0, label.Geometry().Placement().Style.Font.Size());
  // This is the size measured before the gap shrank, 10 + 5 + 12 = 27; with the final gap of 6 the
  // parts take 21, which fits.
  EXPECT_EQ(DoubleVector::CreateXY(27, 6), label.Geometry().Size());
  EXPECT_EQ(10.0, label.Geometry().ValueWidth());
  EXPECT_EQ(5.0, label.Geometry().UnitWidth());
  EXPECT_EQ(6.0, label.Geometry().Gap());
}

TEST(ValueLabel, ATransparentStyleKeepsTheLayoutButShowsNothing) {
  ValueLabel label;
  geometry::TextLabelStyle& style = label.Geometry().Placement().Style;
  style.Font = geometry::FontSpec("Sans", 10);
  style.TextColor = geometry::ColorRgba::Black;
  label.MakeTransparent();
  const geometry::TextLabelStyle& hidden = label.Geometry().Placement().Style;
  EXPECT_EQ(geometry::ColorRgba::Transparent, hidden.TextColor);
  // ASSERT ends the test here on null, before Border is dereferenced below.
  ASSERT_NE(nullptr, hidden.Background);
  ASSERT_NE(nullptr, hidden.Border);
  EXPECT_EQ(geometry::ColorRgba::Transparent, hidden.Border->Color());
  // Font, inset and alignment determine the layout, so they must survive the change of colours.
  EXPECT_EQ(geometry::FontSpec("Sans", 10), hidden.Font);
  EXPECT_EQ(8.0, hidden.InsetX);
  EXPECT_EQ(1, hidden.HorizontalAlign);
  // Transparency is a matter of colour only: the label still counts as shown and still takes hits.
  EXPECT_TRUE(label.Shown() && label.Hittable());
}

}  // namespace
}  // namespace ui::symbols
