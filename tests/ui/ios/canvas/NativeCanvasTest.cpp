// The native canvas over bitmap and view contexts: bitmap layout, transform, state levels, pens,
// paths, arcs, images, shadows, clips, text anchors and failures, checked by device pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "CanvasTestSupport.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/GeometryGroup.h"
#include "geometry/drawing/NativeImage.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "platform/graphics/GraphicsContext.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/ios/canvas/CanvasPathSink.h"
#include "ui/ios/canvas/NativeImages.h"
#include "ui/ios/canvas/PlatformImage.h"

namespace {

using geometry::ColorRgba;
using geometry::FontSpec;
using geometry::Pen;
using geometry::SolidBrush;
using ui::ios::CanvasOpacity;
using ui::ios::NativeCanvas;

// Transparent and without colour, the value a pixel of a fresh transparent bitmap holds. Comparing
// with it is stricter than testing the alpha alone.
constexpr platform::Rgba8 kClear{0, 0, 0, 0};
constexpr platform::Rgba8 kRed{255, 0, 0, 255};

// Each test draws on a canvas and reads the result back as device pixels. Drawing calls take
// points, while the pixel helpers take device pixels, so a point position is multiplied by the
// canvas scale before it is looked up: at scale 4 the point x = 30 is pixel column 120.
class Canvas : public canvastest::PlatformTest {
 protected:
  // A transparent bitmap canvas of the size in points at the scale.
  static std::shared_ptr<NativeCanvas> Bitmap(int width, int height, double scale) {
    // The scale is given explicitly because a bitmap made without one takes the display's scale,
    // which would shift the pixel positions the tests expect.
    return NativeCanvas::CreateBitmap(width, height, CanvasOpacity::Transparent, ui::ios::BitmapOptions::AtScale(scale));
  }
  // Any alpha above zero counts, so a pixel half covered by an antialiased edge is inked too. The
  // position is in device pixels.
  static bool Inked(const NativeCanvas& canvas, int x, int y) { return canvastest::PixelAt(canvas, x, y).alpha > 0; }
  // The first and last rows with ink in the columns, or none.
  static std::optional<std::pair<int, int>> InkRows(const NativeCanvas& canvas, int x0, int x1) {
    // One image serves the whole scan, so the rows are all read from the same state of the canvas.
    const auto image = canvas.BitmapContextOf()->CreateImage();
    std::optional<std::pair<int, int>> rows;
    for (int y = 0; y < image->Height(); ++y) {
      // The column range is half open: x1 itself is not looked at. Neighbouring texts can thus be
      // measured apart by giving each its own columns.
      for (int x = x0; x < x1; ++x) {
        if (image->PixelAt(x, y).alpha == 0) continue;
        // The first inked row is kept and the last one moves down with the scan. Ink in rows 3 and
        // 7 gives {3, 7}, whether or not the rows between are blank.
        rows = rows ? std::pair{rows->first, y} : std::pair{y, y};
        // One inked pixel settles the row, so the scan goes on with the next one.
        break;
      }
    }
    return rows;
  }
  // The bytes are copied out because several tests compare pictures whose canvases are already
  // gone when the comparison runs.
  static std::vector<std::uint8_t> Pixels(const NativeCanvas& canvas) {
    const auto data = canvas.PixelData();
    return {data.begin(), data.end()};
  }

  SolidBrush red_{ColorRgba::Red};
  SolidBrush black_{ColorRgba::Black};
  // Two points wide, so a stroke reaches one point to each side of its path: a horizontal line at
  // y = 5 and scale 1 fills the pixel rows 4 and 5.
  Pen ink_{ColorRgba::Black, 2};
};

TEST_F(Canvas, BitmapCanvasesTruncateTheirPixelSizeAndKeepTheirPointSize) {
  struct Case {
    const char* source;
    int width, height;
    double scale;
    int pixelWidth, pixelHeight;
  } const cases[] = {
      {"10 x 5 at 2", 10, 5, 2, 20, 10},
      {"3 x 2 at 1.5: 4.5 truncated", 3, 2, 1.5, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto canvas = Bitmap(c.width, c.height, c.scale);
    const auto context = canvas->BitmapContextOf();
    EXPECT_EQ(c.pixelWidth, context->Width());
    EXPECT_EQ(c.pixelHeight, context->Height());
    // Four bytes a pixel and no padding at the row ends: the 4 x 3 bitmap of the second case has
    // rows of 16 bytes and 48 bytes in all. TextMovesExactlyWithItsAnchor relies on this when it
    // computes byte offsets.
    EXPECT_EQ(4 * c.pixelWidth, context->BytesPerRow());
    EXPECT_EQ(static_cast<std::size_t>(4 * c.pixelWidth * c.pixelHeight), canvas->PixelData().size());
    // The point size is kept beside the bitmap, since truncation loses it: 4 pixels at 1.5 would
    // give back 2.67 points, not 3.
    EXPECT_EQ(c.width, canvas->Width());
    EXPECT_EQ(c.height, canvas->Height());
    EXPECT_EQ(c.scale, canvas->Scale());
    // PixelWidth answers the width in points: 10 for the canvas whose context is 20 pixels wide.
    // Code that needs device pixels has to ask the bitmap context.
    EXPECT_EQ(canvas->Width(), canvas->PixelWidth());
    EXPECT_EQ(canvas->Scale(), canvas->PixelScale());
  }
  const auto opaque = NativeCanvas::CreateBitmap(1, 1, CanvasOpacity::Opaque);
  // An opaque bitmap stores no alpha; the leading byte of each pixel is skipped.
  EXPECT_EQ(platform::AlphaArrangement::NoneSkipFirst, opaque->BitmapContextOf()->Alpha());
  EXPECT_EQ(canvastest::kDisplayScale, opaque->Scale());  // no scale given: the display's
  EXPECT_EQ(platform::ColorSpace::DeviceRgb(), opaque->BitmapContextOf()->ColorSpaceOf());
}

TEST_F(Canvas, AOnePointFillAtScaleTwoColoursExactlyTheTopLeftTwoByTwoPixels) {
  const auto canvas = Bitmap(10, 5, 2);
  canvas->FillRectangle(&red_, 0, 0, 1, 1);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      // All 200 pixels are compared by their full value, so a soft edge or a spill by one pixel
      // fails as well. The assertion stops at the first wrong pixel and names it.
      ASSERT_EQ(x < 2 && y < 2 ? kRed : kClear, canvastest::PixelAt(*canvas, x, y)) << x << ", " << y;
    }
  }
}

TEST_F(Canvas, AFreshBitmapsTransformIsPointsWithYDownwards) {
  const auto canvas = Bitmap(10, 5, 2);
  // The matrix maps y to 5 - y: the canvas top, y = 0, lies 5 points above the platform's origin
  // at the bottom, and y = 5 lies on it. The bitmap's scale of 2 is divided out, which is why M11
  // is 1.
  const numeric::TransformMatrix m = canvas->Transform();
  EXPECT_EQ(1, m.M11());
  EXPECT_EQ(0, m.M12());
  EXPECT_EQ(0, m.M21());
  EXPECT_EQ(-1, m.M22());
  EXPECT_EQ(0, m.M41());
  EXPECT_EQ(10.0 / 2, m.M42());  // pixel height / Scale
  canvas->Translate(3, 4);
  // The shear comes after the translation and so acts on the coordinates before they are moved.
  // M41 and M42 keep the values the translation gave them.
  canvas->Shear(0.5, 0);
  const numeric::TransformMatrix moved = canvas->Transform();
  EXPECT_EQ(3, moved.M41());
  EXPECT_EQ(5 - 4, moved.M42());
  EXPECT_EQ(0.5, moved.M21());  // x' = x + 0.5 y
  EXPECT_EQ(-1, moved.M22());
  // A wrapped context has no Scale to express the transform in.
  const auto wrapped = fonts_->CreateCanvas(*fonts_->CreateImage(1, 1));
  EXPECT_THROW((void)wrapped->Transform(), std::bad_optional_access);
}

TEST_F(Canvas, SetSizeRoundsUpWhereTheRecorderTruncates) {
  const auto canvas = NativeCanvas::CreateMeasuring();
  // The scale has no part in the rounding. 2.1 x 1.5 is 3.15, which would round up to 4 and
  // truncate to 3, while the canvas answers 3 and the recorder 2.
  canvas->SetSize(2.1, 3.9, 1.5);
  EXPECT_EQ(3, canvas->Width());
  EXPECT_EQ(4, canvas->Height());
  EXPECT_EQ(1.5, canvas->Scale());
  geometry::DrawingRecorder recorder(1, 1);
  recorder.SetSize(2.1, 3.9, 1.5);
  EXPECT_EQ(2, recorder.PixelWidth());
  EXPECT_EQ(3, recorder.PixelHeight());
}

// Wrap saves one level; Dispose restores it, and the canvas never ends a context it borrowed.
TEST_F(Canvas, DisposeRestoresTheLevelWrapSavedAndLeavesTheContextToItsOwner) {
  const auto image = fonts_->CreateImage(2, 2);
  // The context behind the image is fetched once and held here, so its stack can be watched while
  // canvases come and go over it. The static cast requires that an image made by CreateImage is
  // backed by a bitmap context.
  const auto context = std::static_pointer_cast<platform::BitmapContext>(
      ui::ios::PlatformImage::Read(image->Image())->Context());
  EXPECT_EQ(0, context->SavedStateCount());
  for (int round = 0; round < 3; ++round) {
    auto canvas = fonts_->CreateCanvas(*image);
    // The count is 1 again in each round, which shows that the canvas of the round before took its
    // levels with it.
    EXPECT_EQ(1, context->SavedStateCount());
    canvas->SaveState();
    canvas->BeginShadow(numeric::DoubleVector::CreateXY(1, 1), ColorRgba::Black, 1);  // left open
    // One level from the wrap, one from SaveState and one from BeginShadow. Neither of the last
    // two is closed here; the canvas unwinds all three when it goes out of scope.
    EXPECT_EQ(3, context->SavedStateCount());
  }
  EXPECT_EQ(0, context->SavedStateCount());  // re-wrapping does not grow the stack

  const auto view = platform::BitmapContext::CreateForView(20, 20, 2);
  // A marker value: the stroke below sets the width to 2, so reading 7 at the end proves that the
  // saved state came back.
  view->SetLineWidth(7);
  {
    const auto canvas = NativeCanvas::Wrap(view);
    // Doubles the transform's factor from 2 to 4, so that a transform left unrestored would show
    // in the last check.
    canvas->ScaleBy(2, 2);
    canvas->DrawLine(&ink_, 0, 0, 5, 5);  // sets the line width 2
    canvas->Dispose();
    EXPECT_EQ(nullptr, canvas->Context());
    canvas->Dispose();  // a second time changes nothing
  }
  // The canvas has let go of its reference, which leaves this test as the sole owner of the
  // context.
  EXPECT_EQ(1, view.use_count());
  EXPECT_EQ(0, view->SavedStateCount());
  EXPECT_EQ(7, view->LineWidth());
  EXPECT_EQ(2, view->CurrentTransform().a);  // the view's own scale, not the canvas's
}

TEST_F(Canvas, RestoringBelowTheCanvasOwnLevelIsRefused) {
  const auto canvas = Bitmap(2, 2, 1);
  // A balanced pair first: afterwards the canvas is back at the level it saved for itself, and
  // that one is not the caller's to restore.
  canvas->SaveState();
  canvas->RestoreState();
  // Restoring, ending a shadow and popping a clip each take one level off the same stack, so all
  // three meet the same check and the same message. The std::function wrappers give the lambdas
  // one common type, which the braced list needs.
  for (const auto& restore : {std::function<void()>([&] { canvas->RestoreState(); }),
                              std::function<void()>([&] { canvas->EndShadow(); }),
                              std::function<void()>([&] { canvas->PopClip(); })}) {
    testsupport::ExpectFailure<services::InvalidOperationError>(restore, "nothing was saved on the canvas to restore");
  }
  // The refusals came before the context was touched: the canvas's own level is still there.
  EXPECT_EQ(1, canvas->Context()->SavedStateCount());
}

TEST_F(Canvas, RoundedRectanglesLimitTheirRadiusToHalfTheShorterSide) {
  const auto draw = [&](double radius) {
    const auto canvas = Bitmap(16, 10, 4);
    // The shorter side is 4, so the limit is 2 and a radius of 5 draws as 2. Scale 4 gives the
    // corners enough pixels for different radii to show.
    canvas->DrawRoundedRectangle(&ink_, 3, 3, 10, 4, radius);
    return Pixels(*canvas);
  };
  EXPECT_EQ(draw(2), draw(5));
  // Guards the line above, which would also hold if the radius were ignored altogether.
  EXPECT_NE(draw(1), draw(5));
  const auto fill = [&](double radius) {
    const auto canvas = Bitmap(16, 10, 4);
    canvas->FillRoundedRectangle(&red_, 3, 3, 10, 4, radius);
    return Pixels(*canvas);
  };
  EXPECT_EQ(fill(2), fill(50));
}

// Radius 0: four lines and four arcs of radius 0: the plain outline, corners included.
TEST_F(Canvas, RadiusZeroDrawsAPlainRectangleOutline) {
  // The outline runs from 5 to 15 points, pixels 10 to 30. One point of width is two pixels
  // centred on the path, so the strokes cover pixels 9 and 10 on the top and left and 29 and 30 on
  // the bottom and right. The two corner cases probe the outer pixel in both directions, which is
  // inked only when the sides are joined into a full corner.
  const auto canvas = Bitmap(20, 20, 2);
  Pen thin(ColorRgba::Black, 1);
  canvas->DrawRoundedRectangle(&thin, 5, 5, 10, 10, 0);
  struct Case {
    const char* source;
    int x, y;  // device pixels
    bool inked;
  } const cases[] = {
      {"top side", 20, 10, true},     {"bottom side", 20, 29, true}, {"left side", 10, 20, true},
      {"right side", 29, 20, true},   {"bottom-right corner", 30, 30, true}, {"top-right corner", 30, 9, true},
      {"inside", 20, 20, false},      {"outside", 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.inked, Inked(*canvas, c.x, c.y));
  }
}

TEST_F(Canvas, AnEmptyTextChangesNothingNotEvenTheState) {
  const auto canvas = Bitmap(4, 4, 1);
  const platform::Color fill = canvas->Context()->FillColor();
  // Empty text is dealt with before the brush is looked at: a missing brush passes here, whereas
  // the text "a" without one fails in FailuresNameWhatWasMissing.
  canvas->DrawText("", FontSpec("DejaVu Sans", 12), nullptr, 1, 3);
  canvas->DrawText("", FontSpec("DejaVu Sans", 12), &red_, 1, 3);
  EXPECT_EQ(1, canvas->Context()->SavedStateCount());
  EXPECT_EQ(fill, canvas->Context()->FillColor());
  // 4 x 4 pixels of four bytes, all still zero.
  EXPECT_EQ(std::vector<std::uint8_t>(64, 0), Pixels(*canvas));
}

// Without a pattern a dashed pen draws 20-point dashes and 20-point gaps whatever its width.
TEST_F(Canvas, DashedPensWithoutAPatternDrawTwentyPointDashes) {
  // Two widths tell a fixed pattern from one scaled by the pen: times 6, a dash would be 120
  // points long and the 100-point line would have no gap.
  for (const double width : {1.0, 6.0}) {
    SCOPED_TRACE(width);
    const auto canvas = Bitmap(100, 10, 1);
    Pen dashed(ColorRgba::Black, width);
    dashed.SetDashStyle(Pen::kDashed);
    canvas->DrawLine(&dashed, 0, 5, 100, 5);
    // Ink is expected in 0 to 20, 40 to 60 and 80 to 100, with gaps between. The samples keep off
    // the boundaries 20, 40, 60 and 80 themselves.
    for (const int x : {1, 10, 19, 41, 50, 59, 81, 99}) EXPECT_TRUE(Inked(*canvas, x, 5)) << x;
    for (const int x : {21, 30, 39, 61, 70, 79}) EXPECT_FALSE(Inked(*canvas, x, 5)) << x;
  }
  // A pattern of its own, in points (not times the width).
  const auto canvas = Bitmap(100, 10, 1);
  Pen patterned(ColorRgba::Black, 4);
  patterned.SetDashStyle(Pen::kDashed);
  patterned.SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{5, 5}));
  canvas->DrawLine(&patterned, 0, 5, 100, 5);
  // Dashes cover 0 to 5 and 10 to 15, so 2 and 12 are inked and 7 is not. Multiplied by the width
  // of 4, the first dash would reach 20 and cover 7 too.
  EXPECT_TRUE(Inked(*canvas, 2, 5));
  EXPECT_FALSE(Inked(*canvas, 7, 5));
  EXPECT_TRUE(Inked(*canvas, 12, 5));
}

TEST_F(Canvas, ThePensSmoothingCodeSetsTheAntiAliasing) {
  struct Case {
    int smoothing;
    bool before;
    bool after;
  } const cases[] = {{0, false, true}, {1, true, false}, {2, false, false}, {2, true, true}, {7, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothing);
    const auto canvas = Bitmap(4, 4, 1);
    // Set on the context directly, since the pen's effect depends on what was there before the
    // stroke.
    canvas->Context()->SetShouldAntialias(c.before);
    Pen pen(ColorRgba::Black, 1);
    pen.SetSmoothing(c.smoothing);
    canvas->DrawLine(&pen, 0, 0, 4, 4);
    EXPECT_EQ(c.after, canvas->Context()->ShouldAntialias());
    EXPECT_EQ(platform::LineCap::Butt, canvas->Context()->LineCapOf());
  }
}

TEST_F(Canvas, PolylinesWithoutPointsLeaveThePathAndOnePointIsALoneMove) {
  const auto canvas = Bitmap(20, 10, 1);
  const std::vector<geometry::Vector2D> none;
  // Even with a pen, no points means no move and no stroke, so the context's path stays empty.
  canvas->DrawPolyline(&ink_, none);
  EXPECT_TRUE(canvas->Context()->IsPathEmpty());
  const geometry::Vector2D one[] = {{5, 5}};
  // Without a pen the single point is added to the path and nothing is stroked, which leaves it as
  // the current point for whatever follows.
  canvas->DrawPolyline(nullptr, one);
  // The move starts the next line: the line runs from (5, 5), not from the origin.
  canvas->Context()->AddLineTo({15, 5});
  canvas->StrokePending(&ink_);
  EXPECT_TRUE(Inked(*canvas, 10, 5));
  // Left of the starting point x = 5; a line begun further left would have inked this.
  EXPECT_FALSE(Inked(*canvas, 2, 5));
  EXPECT_FALSE(Inked(*canvas, 2, 2));
}

TEST_F(Canvas, FiguresDrawnWithoutAPenWaitForTheNextStroke) {
  const auto canvas = Bitmap(30, 30, 1);
  // A null pen is allowed here and means add to the path without painting. Both figures gather in
  // the context's current path until a stroke with a pen takes them together.
  canvas->DrawLine(nullptr, 2, 5, 28, 5);
  canvas->DrawEllipse(nullptr, 5, 10, 10, 10);
  canvas->StrokePending(nullptr);  // no pen: still waiting
  EXPECT_FALSE(Inked(*canvas, 15, 5));
  canvas->StrokePending(&ink_);
  EXPECT_TRUE(Inked(*canvas, 15, 5));
  // The leftmost point of the ellipse: its box starts at x = 5 and its middle height is 10 + 5.
  EXPECT_TRUE(Inked(*canvas, 5, 15));
  // Stroking uses the path up, so a later stroke does not paint these figures again.
  EXPECT_TRUE(canvas->Context()->IsPathEmpty());
}

// In the y-down canvas a forward arc from 0 through π/2 passes below the centre; the reverse one
// goes the long way round, over the top. A group's recorded flag reaches the platform negated.
TEST_F(Canvas, ArcsTurnByTheirDirectionAndGroupArcsByTheNegatedFlag) {
  const double quarter = std::numbers::pi / 2;
  const auto forward = Bitmap(40, 40, 1);
  forward->DrawArc(&ink_, 20, 20, 15, 0, quarter, geometry::ArcDirection::Forward);
  const auto reverse = Bitmap(40, 40, 1);
  reverse->DrawArc(&ink_, 20, 20, 15, 0, quarter, geometry::ArcDirection::Reverse);
  // The exact point at 45° is 20 + 15 x cos 45° = 30.6 in both directions, which lies in pixel
  // (30, 30).
  const int below[] = {30, 30};  // 45° below-right of the centre
  // The top of the circle, 15 above the centre, reached by the three-quarter turn alone.
  const int above[] = {20, 5};
  EXPECT_TRUE(Inked(*forward, below[0], below[1]));
  EXPECT_FALSE(Inked(*forward, above[0], above[1]));
  EXPECT_FALSE(Inked(*reverse, below[0], below[1]));
  EXPECT_TRUE(Inked(*reverse, above[0], above[1]));
  // The arc starts a figure of its own: nothing joins it to an earlier point.
  EXPECT_FALSE(Inked(*forward, 25, 20));

  for (const bool recordedClockwise : {true, false}) {
    SCOPED_TRACE(recordedClockwise);
    geometry::GeometryGroup group;
    // The group moves to the arc's own start, 20 + 15 = 35, so the line that joins the current
    // point to the arc has no length and leaves no ink.
    group.MoveTo(35, 20);
    group.AddArc(20, 20, 15, 0, quarter, recordedClockwise);
    const auto canvas = Bitmap(40, 40, 1);
    canvas->DrawGeometry(&ink_, group);
    // A recorded true gives the same picture as Forward, through the lower right, and false the
    // same as Reverse, over the top.
    EXPECT_EQ(recordedClockwise, Inked(*canvas, below[0], below[1]));
    EXPECT_EQ(!recordedClockwise, Inked(*canvas, above[0], above[1]));
  }
}

TEST_F(Canvas, EveryGeometryKindFillsItsOwnShape) {
  const auto canvas = Bitmap(60, 20, 1);
  geometry::DrawingPath path;  // a square with a square hole, each figure from its own point
  const geometry::Vector2D outer[] = {{0, 0}, {18, 0}, {18, 18}, {0, 18}};
  // The hole runs against the direction of the outer square. It therefore stays empty under the
  // nonzero rule as well as the even-odd rule.
  const geometry::Vector2D hole[] = {{6, 6}, {6, 12}, {12, 12}, {12, 6}};
  path.AddFigure(outer, geometry::FigureEnd::Closed);
  path.AddFigure(hole, geometry::FigureEnd::Closed);
  canvas->FillPath(&red_, path);
  // The coordinates come as two parallel lists, paired by index: (20, 0), (38, 0) and (29, 18).
  const double xs[] = {20, 38, 29};
  const double ys[] = {0, 0, 18};
  // The fill comes first and the stroke lies over it, so the pixel (29, 0) on the top edge ends up
  // black, not red.
  canvas->FillAndDrawPath(&red_, &ink_, geometry::CoordinatePath(xs, ys, geometry::FigureEnd::Closed));
  geometry::GeometryGroup group;
  group.MoveTo(40, 0);
  group.LineTo(58, 0);
  group.LineTo(58, 18);
  // The figure is left open, and filling closes it along the diagonal from (58, 18) back to (40,
  // 0). At x = 55 the diagonal is at y = 15, so (55, 4) is inside; at x = 43 it is at 3, so (43,
  // 15) is outside.
  canvas->FillGeometry(&red_, group);
  EXPECT_EQ(0U, group.Count());  // the group is consumed
  struct Case {
    const char* source;
    int x, y;
    platform::Rgba8 colour;
  } const cases[] = {
      {"path", 3, 3, kRed},          {"hole", 9, 9, kClear},          {"polygon", 29, 6, kRed},
      {"polygon edge", 29, 0, {0, 0, 0, 255}}, {"outside polygon", 22, 16, kClear}, {"group", 55, 4, kRed},
      {"outside group", 43, 15, kClear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.colour, canvastest::PixelAt(*canvas, c.x, c.y));
  }
}

TEST_F(Canvas, AnImageStandsUprightInItsBox) {
  // Row 0 red, row 1 blue, made through a canvas and so stored top row first.
  const auto source = Bitmap(2, 2, 1);
  source->FillRectangle(&red_, 0, 0, 2, 1);
  const SolidBrush blue(ColorRgba::Blue);
  source->FillRectangle(&blue, 0, 1, 2, 1);
  const auto bitmap = source->BitmapContextOf()->CreateImage();
  // Checks the source before it is used, so that a picture upside down below can be blamed on
  // DrawImage and not on how the image was made.
  ASSERT_EQ(kRed, bitmap->PixelAt(0, 0));
  const auto canvas = Bitmap(20, 20, 1);
  // Ten points for two rows gives each row five: red fills y from 2 to 7 and blue from 7 to 12.
  // The probe at y = 14 lies below the box.
  canvas->DrawImage(ui::ios::Wrap(bitmap), geometry::Box2D::Init(4, 2, 10, 10));
  EXPECT_EQ(kRed, canvastest::PixelAt(*canvas, 8, 4));
  EXPECT_EQ((platform::Rgba8{0, 0, 255, 255}), canvastest::PixelAt(*canvas, 8, 10));
  EXPECT_EQ(kClear, canvastest::PixelAt(*canvas, 8, 14));
  EXPECT_EQ(1, canvas->Context()->SavedStateCount());
}

TEST_F(Canvas, ShadowsFallWhileBegunAndClipsHoldWhilePushed) {
  const auto canvas = Bitmap(40, 20, 1);
  // A blur of 0 makes the shadow a hard-edged copy in plain blue. The square from 2 to 8 throws it
  // on 6 to 12, so (10, 10) holds shadow and no square.
  canvas->BeginShadow(numeric::DoubleVector::CreateXY(4, 4), ColorRgba::Blue, 0);
  canvas->FillRectangle(&red_, 2, 2, 6, 6);
  canvas->EndShadow();
  // Were the shadow still on, this square would throw it on x from 16 to 22 and y from 6 to 12,
  // which includes the pixel (20, 10) checked below.
  canvas->FillRectangle(&red_, 12, 2, 6, 6);
  EXPECT_EQ(kRed, canvastest::PixelAt(*canvas, 4, 4));
  EXPECT_EQ((platform::Rgba8{0, 0, 255, 255}), canvastest::PixelAt(*canvas, 10, 10));  // the shadow
  EXPECT_EQ(kClear, canvastest::PixelAt(*canvas, 20, 10));  // none after EndShadow

  // The clip covers 24 to 28 by 4 to 8. The fill is far larger, so whatever it leaves blank was
  // held back by the clip.
  canvas->BeginRegion(geometry::Box2D::Init(24, 4, 4, 4));
  canvas->FillRectangle(&red_, 20, 0, 20, 20);
  canvas->EndRegion();
  EXPECT_EQ(kRed, canvastest::PixelAt(*canvas, 25, 5));
  EXPECT_EQ(kClear, canvastest::PixelAt(*canvas, 30, 5));
  // Paints over the pixel (30, 5) that the clip kept blank, which shows that EndRegion lifted the
  // limit.
  canvas->FillRectangle(&red_, 30, 0, 2, 20);
  EXPECT_EQ(kRed, canvastest::PixelAt(*canvas, 30, 5));
}

// ---- Text.

// DejaVu Sans: units per em 2048, ascender 1901, descender −483; "Hello" advances 5191 units.
TEST_F(Canvas, MeasuringAgreesWithTheFontFilesAndTheRecorder) {
  const FontSpec font("DejaVu Sans", 14);
  const numeric::DoubleVector size = fonts_->MeasuringTarget()->MeasureText("Hello", font);
  // The results are small whole numbers over 2048 and fit single precision without rounding, which
  // is why exact comparison works at 14 points.
  EXPECT_EQ(5191.0 * 14 / 2048, size.X());  // 35.4853515625
  EXPECT_EQ((1901.0 + 483) * 14 / 2048, size.Y());  // 16.296875
  // The recorder measures from these tables, so they are installed before it is asked.
  geometry::CharacterWidthTable::InstallBuiltInTables();
  geometry::DrawingRecorder recorder(10, 10);
  // The recorder's tables hold each width to ten decimals of an em: 35.4853515604.
  const numeric::DoubleVector recorded = recorder.MeasureText("Hello", font);
  EXPECT_NEAR(recorded.X(), size.X(), 1e-8);
  EXPECT_EQ(recorded.Y(), size.Y());
  // Height comes from the font's ascender and descender, not from the text: an empty text has no
  // width but a full line height.
  EXPECT_EQ(numeric::DoubleVector::CreateXY(0, 16.296875), NativeCanvas::CreateMeasuring()->MeasureText("", font));
  // Each component is kept in single precision: 17-point text of odd widths.
  const numeric::DoubleVector odd = NativeCanvas::CreateMeasuring()->MeasureText("Hello", FontSpec("DejaVu Sans", 17.3));
  // The product is computed in double precision and rounded once at the end. At 17.3 points that
  // rounding matters, unlike at 14.
  EXPECT_EQ(static_cast<double>(static_cast<float>(5191.0 * 17.3 / 2048)), odd.X());
}

// At 4 pixels per point: 'H' sits on the baseline, y − descent; "gy" hangs down to y.
TEST_F(Canvas, TextHangsItsDescendersToYWithTheBaselineAtYMinusTheDescent) {
  const FontSpec font("DejaVu Sans", 14);
  const double descent = 483.0 / 2048 * 14;  // 3.3017578125
  const auto canvas = Bitmap(60, 40, 4);
  canvas->DrawText("H", font, &black_, 5, 30);
  canvas->DrawText("gy", font, &black_, 30, 30);
  // The texts start at pixels 5 x 4 = 20 and 30 x 4 = 120, so the two column ranges hold one text
  // each.
  const auto h = InkRows(*canvas, 0, 100);
  const auto gy = InkRows(*canvas, 110, 240);
  ASSERT_TRUE(h && gy);
  const double baseline = 4 * (30 - descent);  // 106.79 pixels
  // The baseline falls inside row 106, which is partly covered and counts as inked; it is the last
  // row of the H.
  EXPECT_EQ(static_cast<int>(baseline), h->second);
  // DejaVu's 'g' and 'y' reach 426 units below the baseline, 0.3 points short of the descent.
  EXPECT_NEAR(4 * (30 - descent + 426.0 / 2048 * 14), gy->second + 1, 1.0);
  EXPECT_LT(gy->second, 4 * 30);
  // The cap height 1493 units above the baseline.
  EXPECT_NEAR(baseline - 4 * 1493.0 / 2048 * 14, h->first, 1.0);
  EXPECT_EQ(1, canvas->Context()->SavedStateCount());
}

TEST_F(Canvas, TextMovesExactlyWithItsAnchor) {
  const FontSpec font("DejaVu Sans", 11);
  const auto at = [&](double x, double y) {
    const auto canvas = Bitmap(40, 20, 2);
    canvas->DrawText("Ag", font, &black_, x, y);
    return Pixels(*canvas);
  };
  // The anchor moves by 10 and 5 points, which at scale 2 is 20 and 10 whole pixels. A shift by
  // part of a pixel would change the soft edges and the pictures could not match.
  std::vector<std::uint8_t> moved = at(13, 17);
  // Shifting the anchor by whole pixels shifts the picture by the same pixels.
  const std::vector<std::uint8_t> base = at(3, 12);
  const int rowBytes = 4 * 80;
  // The loops stop 10 rows and 20 columns early so that the shifted position stays inside the 80 x
  // 40 bitmap.
  for (int y = 0; y + 10 < 40; ++y) {
    for (int x = 0; x + 20 < 80; ++x) {
      const auto a = static_cast<std::size_t>(y * rowBytes + 4 * x);
      const auto b = static_cast<std::size_t>((y + 10) * rowBytes + 4 * (x + 20));
      // Black ink adds nothing to the colour bytes, so the fourth byte of a pixel carries the
      // whole picture.
      ASSERT_EQ(base[a + 3], moved[b + 3]) << x << ", " << y;
    }
  }
}

// String drawing hangs the outlined text from its top-left: the baseline at y + ascender.
TEST_F(Canvas, OutlinedTextHangsFromItsTopLeft) {
  const FontSpec font("DejaVu Sans", 14);
  const auto canvas = Bitmap(40, 30, 4);
  Pen outline(ColorRgba::Black, 0.5);
  canvas->DrawOutlinedText("H", font, &red_, &outline, 5, 5);
  // 160 columns are the full width of the canvas, 40 points at scale 4.
  const auto rows = InkRows(*canvas, 0, 160);
  ASSERT_TRUE(rows);
  const double baseline = 4 * (5 + 1901.0 / 2048 * 14);  // 71.98
  const double capTop = baseline - 4 * 1493.0 / 2048 * 14;
  // A pen of 0.5 points reaches 0.25 points past the glyph, one pixel at this scale: the ink ends
  // near 72.98 and, at the top, begins near 30.16.
  EXPECT_NEAR(baseline + 4 * 0.25, rows->second + 1, 1.0);  // half the pen's width below
  EXPECT_NEAR(capTop - 4 * 0.25, rows->first, 1.0);
  // The outline in the pen's colour, the inside filled with the brush.
  const auto image = canvas->BitmapContextOf()->CreateImage();
  bool red = false;
  // Row 51 lies between the top of the H at 31 and its baseline at 71, so it crosses the letter.
  // Exact red needs a pixel that the black outline does not touch.
  for (int x = 0; x < 160; ++x) red = red || image->PixelAt(x, static_cast<int>(baseline) - 20) == kRed;
  EXPECT_TRUE(red);
  // The stack of current contexts is level again once the string is drawn.
  EXPECT_EQ(0U, platform::GraphicsContextStack::Depth());
}

TEST_F(Canvas, FailuresNameWhatWasMissing) {
  const auto canvas = Bitmap(4, 4, 1);
  geometry::GeometryGroup group;
  // A path type with nothing of its own, standing for any kind the canvas does not know.
  class OtherPath : public geometry::PathGeometry {} other;
  const FontSpec font("DejaVu Sans", 10);
  const auto noPen = "the operation needs a pen";
  const auto noBrush = "the canvas fills with a solid brush, not with no brush";
  // The error type depends on the call as well as on what is missing: DrawGeometry without a pen
  // raises StrictGuardFailure where the other pen cases raise NullReferenceError, and a missing
  // brush raises NotImplementedError. Code that catches by type has to tell them apart.
  testsupport::ExpectFailures({
      {"rectangle without a pen", [&] { canvas->DrawRectangle(nullptr, 0, 0, 1, 1); },
       testsupport::FailsWith<services::NullReferenceError>, noPen},
      {"rounded rectangle without a pen", [&] { canvas->DrawRoundedRectangle(nullptr, 0, 0, 1, 1, 1); },
       testsupport::FailsWith<services::NullReferenceError>, noPen},
      {"outlined text without a pen", [&] { canvas->DrawOutlinedText("a", font, nullptr, nullptr, 0, 0); },
       testsupport::FailsWith<services::NullReferenceError>, noPen},
      {"fill and stroke without a pen", [&] { canvas->FillAndDrawGeometry(&red_, nullptr, group); },
       testsupport::FailsWith<services::NullReferenceError>, noPen},
      {"geometry without a pen", [&] { canvas->DrawGeometry(nullptr, group); },
       testsupport::FailsWith<services::StrictGuardFailure>, "a stroke needs a pen"},
      {"fill without a brush", [&] { canvas->FillRectangle(nullptr, 0, 0, 1, 1); },
       testsupport::FailsWith<services::NotImplementedError>, noBrush},
      {"text without a brush", [&] { canvas->DrawText("a", font, nullptr, 0, 0); },
       testsupport::FailsWith<services::NotImplementedError>, noBrush},
      {"another kind of path", [&] { canvas->FillPath(&red_, other); },
       testsupport::FailsWith<services::NotImplementedError>, "the canvas draws only DrawingPath and CoordinatePath paths"},
      {"drawing on a measuring canvas", [] { NativeCanvas::CreateMeasuring()->DrawLine(nullptr, 0, 0, 1, 1); },
       testsupport::FailsWith<services::NullReferenceError>,
       "the canvas has no graphics context (a measuring or disposed canvas)"},
      {"snapshot of a measuring canvas", [] { (void)NativeCanvas::CreateMeasuring()->Snapshot(); },
       testsupport::FailsWith<services::NullReferenceError>, "the canvas does not draw into a bitmap context"},
      {"wrap nothing", [] { (void)NativeCanvas::Wrap(nullptr); }, testsupport::FailsWith<services::NullReferenceError>,
       "a canvas needs a graphics context to wrap"},
  });
  // The text calls that failed above left no context behind on the stack.
  EXPECT_EQ(0U, platform::GraphicsContextStack::Depth());
}

TEST_F(Canvas, SnapshotsKeepTheContentsOfTheirMoment) {
  const auto canvas = Bitmap(2, 2, 1);
  canvas->FillRectangle(&red_, 0, 0, 1, 1);
  const auto first = canvas->Snapshot();
  canvas->FillRectangle(&red_, 1, 1, 1, 1);
  // The bitmap is read only after the second fill. A snapshot that shared the canvas's memory
  // would show red at (1, 1) here.
  const auto firstBitmap = ui::ios::GetCGImage(*first);
  EXPECT_EQ(kRed, firstBitmap->PixelAt(0, 0));
  EXPECT_EQ(kClear, firstBitmap->PixelAt(1, 1));
  EXPECT_EQ(kRed, ui::ios::GetCGImage(*canvas->Snapshot())->PixelAt(1, 1));
  // The snapshot carries the display's scale, although its canvas was made at scale 1.
  EXPECT_EQ(canvastest::kDisplayScale, first->Scale());
}

}  // namespace
