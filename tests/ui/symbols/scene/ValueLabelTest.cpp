// Value labels on the drawing: their visible, hit and touch boxes, and how they draw a typed entry
// and its caret. Sizes are stated by hand with the fixed metrics of tests/support (a text of n
// characters in a font of size s is 0.5 n s wide and 1.2 s high).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/TransformMatrix.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace ui::symbols {
namespace {

using geometry::Box2D;
using geometry::ColorRgba;
using numeric::DoubleVector;

// A label measured as `width` x `height` (without its padding of 8 by 1) at the anchor.
ValueLabel MeasuredLabel(double width, double height, double x, double y) {
  ValueLabel label;
  label.Geometry().SetSize(DoubleVector::CreateXY(width, height));
  label.Geometry().Placement().Anchor = DoubleVector::CreateXY(x, y);
  return label;
}

TEST(ValueLabel, VisibleBoundsArePaddedAlignedAndTurnedOnlyByAQuarterTurn) {
  const double quarter = std::numbers::pi / 2.0;
  struct Case {
    const char* source;
    DoubleVector direction;
    int horizontal, vertical;
    Box2D expected;
  } const cases[] = {
      // 10 x 10 measured is a 26 x 12 box, centred on (100, 50).
      {"no direction", DoubleVector(), 1, 1, Box2D::Init(87, 44, 26, 12)},
      {"along x", DoubleVector::CreateXY(1, 0), 1, 1, Box2D::Init(87, 44, 26, 12)},
      {"against x", DoubleVector::CreateXY(-1, 0), 1, 1, Box2D::Init(87, 44, 26, 12)},
      {"a zero direction", DoubleVector::CreateXY(0, 0), 1, 1, Box2D::Init(87, 44, 26, 12)},
      {"down", DoubleVector::CreateXY(0, 1), 1, 1, Box2D::Init(94, 37, 12, 26)},
      {"up", DoubleVector::CreateXY(0, -1), 1, 1, Box2D::Init(94, 37, 12, 26)},
      {"0.0009 rad off a quarter turn",
       DoubleVector::CreateXY(std::cos(quarter + 0.0009), std::sin(quarter + 0.0009)), 1, 1,
       Box2D::Init(94, 37, 12, 26)},
      {"0.002 rad off a quarter turn", DoubleVector::CreateXY(std::cos(quarter + 0.002), std::sin(quarter + 0.002)),
       1, 1, Box2D::Init(87, 44, 26, 12)},
      {"anchored at its start", DoubleVector(), 0, 0, Box2D::Init(100, 50, 26, 12)},
      {"anchored at its end", DoubleVector(), 2, 2, Box2D::Init(74, 38, 26, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ValueLabel label = MeasuredLabel(10, 10, 100, 50);
    geometry::TextLabelStyle& style = label.Geometry().Placement().Style;
    style.Direction = c.direction;
    style.HorizontalAlign = c.horizontal;
    style.VerticalAlign = c.vertical;
    EXPECT_EQ(c.expected, label.VisibleBounds());
    EXPECT_EQ(std::vector<Box2D>{c.expected}, label.HitBoxes());
  }

  // Hidden, not hittable, not yet measured: no box.
  ValueLabel hidden = MeasuredLabel(10, 10, 100, 50);
  hidden.SetShown(false);
  ValueLabel untouchable = MeasuredLabel(10, 10, 100, 50);
  untouchable.SetHittable(false);
  const ValueLabel unmeasured;
  for (const ValueLabel* label : std::initializer_list<const ValueLabel*>{&hidden, &untouchable, &unmeasured}) {
    EXPECT_FALSE(label->VisibleBounds());
    EXPECT_TRUE(label->HitBoxes().empty());
    EXPECT_TRUE(label->TouchBoxes().empty());
  }
}

TEST(ValueLabel, TouchBoxesGrowToAFingerAboutTheirCentre) {
  // 26 x 12 grows to 44 x 44 about (100, 50); 60 x 50 stays.
  EXPECT_EQ(std::vector<Box2D>{Box2D::Init(78, 28, 44, 44)}, MeasuredLabel(10, 10, 100, 50).TouchBoxes());
  EXPECT_EQ(std::vector<Box2D>{Box2D::Init(70, 25, 60, 50)}, MeasuredLabel(44, 48, 100, 50).TouchBoxes());
}

// Records the fills and the lines drawn, each line with the translation it was drawn under.
class CaretRecorder : public testsupport::FixedMetricRecorder {
 public:
  struct Line {
    double x1, y1, x2, y2, dx, dy;
    geometry::Pen pen;
  };
  CaretRecorder() : FixedMetricRecorder(200, 100) {}
  std::vector<ColorRgba> fills;
  std::vector<Line> lines;
  void FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double width, double height,
                            double radius) override {
    fills.push_back(dynamic_cast<const geometry::SolidBrush&>(*brush).Color());
    FixedMetricRecorder::FillRoundedRectangle(brush, x, y, width, height, radius);
  }
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    const numeric::TransformMatrix m = Transform();
    lines.push_back({x1, y1, x2, y2, m.M41(), m.M42(), *pen});
    FixedMetricRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
};

// A typed "12.5" (20 x 12 at size 10) and "kN" (10 x 12) with the gap 12 between: 42 x 12,
// padded by 0.5 on every side to 43 x 13, centred on (100, 50).
ValueLabel TypedLabel() {
  ValueLabel label;
  geometry::TextLabelStyle& style = label.Geometry().Placement().Style;
  style.Font = geometry::FontSpec("Sans", 10);
  style.TextColor = ColorRgba::Black;
  style.Background = geometry::SolidBrush::Create(ColorRgba::White);
  style.InsetX = 0.5;
  style.InsetY = 0.5;
  label.Geometry().Placement().Layout = geometry::LabelLayout::InitWithContent("12.5 kN");
  label.Geometry().Placement().Anchor = DoubleVector::CreateXY(100, 50);
  label.SetEntryText("12.5");
  label.SetEntryUnitText("kN");
  testsupport::FixedMetricMeasurer measurer;
  label.Update(measurer);
  return label;
}

TEST(ValueLabel, TheCaretStandsInTheMiddleOfTheGapAsHighAsTheText) {
  ValueLabel label = TypedLabel();
  ASSERT_EQ(DoubleVector::CreateXY(42, 12), label.Geometry().Size());
  label.SetCaretOn(true);
  CaretRecorder target;
  label.Draw(target);
  ASSERT_EQ(1u, target.lines.size());
  const CaretRecorder::Line& caret = target.lines[0];
  // x = 0.5 + 20 + 12 / 2 = 26.5 and y from 0.5 to 12.5, rounded half to even: 26, 0 to 12, in
  // the box's frame: the anchor less half the box, (78.5, 43.5).
  EXPECT_EQ(26, caret.x1);
  EXPECT_EQ(26, caret.x2);
  EXPECT_EQ(0, caret.y1);
  EXPECT_EQ(12, caret.y2);
  EXPECT_EQ(78.5, caret.dx);
  EXPECT_EQ(43.5, caret.dy);
  // 0.8 of the gap wide; black moved 0.2 toward the white fill: 255 x 0.2 = 51.
  EXPECT_DOUBLE_EQ(9.6, caret.pen.Width());
  EXPECT_EQ(ColorRgba(255, 51, 51, 51), caret.pen.Color());
  EXPECT_EQ(1, caret.pen.Extra());
  EXPECT_EQ(1, caret.pen.Smoothing());
  EXPECT_EQ(ColorRgba::White, target.fills.at(0));
  EXPECT_EQ(0.0, target.Transform().M41());  // the label's frame is left again

  // Without a fill the caret takes the text colour as it is; with the caret off, or no typed
  // entry, there is none.
  label.Geometry().Placement().Style.Background = nullptr;
  CaretRecorder unfilled;
  label.Draw(unfilled);
  EXPECT_EQ(ColorRgba::Black, unfilled.lines.at(0).pen.Color());
  label.SetCaretOn(false);
  CaretRecorder off;
  label.Draw(off);
  EXPECT_TRUE(off.lines.empty());
  label.SetCaretOn(true);
  label.Clear();
  EXPECT_FALSE(label.EntryText() || label.EntryUnitText() || label.EntryActive());
  CaretRecorder cleared;
  label.Draw(cleared);
  EXPECT_TRUE(cleared.lines.empty());
}

TEST(ValueLabel, AnActiveEntryOrAHighlightDrawsInTheThemesEditingStyle) {
  const scenetest::ThemeScope theme(false);
  ValueLabel label = TypedLabel();
  for (const bool active : {false, true}) {
    label.SetEntryActive(active);
    label.SetHighlighted(!active);
    CaretRecorder target;
    label.Draw(target);
    EXPECT_EQ(ColorRgba(255, 246, 199, 55), target.fills.at(0)) << "the highlight yellow";
  }
  // A hidden label, or one without content, draws nothing.
  label.SetShown(false);
  CaretRecorder hidden;
  label.Draw(hidden);
  EXPECT_TRUE(hidden.IsEmpty());
}

}  // namespace
}  // namespace ui::symbols
