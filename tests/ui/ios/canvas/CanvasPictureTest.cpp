// One picture per family of drawing operations, drawn through the canvas into bitmaps and
// compared with the stored goldens channel by channel; the sheets people look at
// (build/screenshots/ui-ios/canvas-*.png); and the same scene drawn by the canvas and by the
// document recorder (rasterised by rsvg-convert), which must agree. Goldens change only through
// scripts/update-canvas-goldens.sh, reviewed as a diff.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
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
#include "tests/support/PngPixels.h"
#include "ui/ios/canvas/NativeImages.h"

namespace {

using geometry::ColorRgba;
using geometry::FontSpec;
using geometry::IDrawingTarget;
using geometry::Pen;
using geometry::SolidBrush;
using geometry::Vector2D;
using ui::ios::NativeCanvas;

// Draws one small picture per family of canvas operations and compares each with a stored golden,
// then puts all of them on one sheet for people to look at. Each family is a plain function that
// draws on a canvas given to it; the table kFamilies pairs it with a name, and both the pictures
// and the sheet are made by walking that table. A second part draws one scene through the common
// drawing interface into the canvas and into the recorder, and compares the two results pixel by
// pixel.
constexpr int kWidth = 160;  // points; pictures are 2 pixels per point
constexpr int kHeight = 120;
constexpr double kPi = std::numbers::pi;
const ColorRgba kInk(255, 26, 51, 128);
const ColorRgba kAccent(255, 217, 77, 26);
const ColorRgba kGreen(255, 51, 153, 77);

std::shared_ptr<Pen> PenOf(const ColorRgba& colour, double width) { return std::make_shared<Pen>(colour, width); }

void Lines(NativeCanvas& c) {
  const double widths[] = {1, 3, 8};
  // The lines lie at y = 12, 26 and 40, all with the same two ends, so the guides drawn last can
  // show whether a thicker line reaches further.
  for (int i = 0; i < 3; ++i) c.DrawLine(PenOf(kInk, widths[i]).get(), 15, 12 + 14 * i, 75, 12 + 14 * i);
  auto dashed = PenOf(kAccent, 2);
  dashed->SetDashStyle(Pen::kDashed);  // 20 and 20 points
  c.DrawLine(dashed.get(), 15, 60, 150, 60);
  auto patterned = PenOf(kGreen, 4);
  patterned->SetDashStyle(Pen::kDashed);
  // A pattern of its own with four runs, to be seen next to the default dashes above.
  patterned->SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{8, 3, 2, 3}));
  c.DrawLine(patterned.get(), 15, 78, 150, 78);
  auto crisp = PenOf(kInk, 1);
  // This line and the next have the same pen width and slope and lie 5 points apart, so the
  // smoothing setting is the only difference to see.
  crisp->SetSmoothing(1);
  c.DrawLine(crisp.get(), 15, 95, 150, 110);
  c.DrawLine(PenOf(kInk, 1).get(), 15, 100, 150, 115);
  // Guides where the thick lines end: flat ends stop at them.
  c.DrawLine(PenOf(kAccent, 0.5).get(), 15, 4, 15, 50);
  c.DrawLine(PenOf(kAccent, 0.5).get(), 75, 4, 75, 50);
}

void Rectangles(NativeCanvas& c) {
  const SolidBrush ink(kInk);
  c.FillRectangle(&ink, 10, 10, 40, 30);
  c.DrawRectangle(PenOf(kAccent, 3).get(), 60, 10, 40, 30);
  const SolidBrush green(kGreen);
  c.FillRoundedRectangle(&green, 110, 10, 40, 30, 8);
  c.DrawRoundedRectangle(PenOf(kInk, 2).get(), 10, 55, 60, 20, 50);  // limited to 10: a stadium
  // Radius 0 has to give plain square corners.
  c.DrawRoundedRectangle(PenOf(kInk, 2).get(), 80, 55, 60, 20, 0);
  // The single-precision call with half points: at 2 pixels per point 10.5 falls on pixel 21, so
  // the edges stay sharp.
  c.FillRectangleSingle(&ink, 10.5F, 90.5F, 140.0F, 20.0F);
}

void Ellipses(NativeCanvas& c) {
  const SolidBrush ink(kInk);
  c.FillEllipse(&ink, 10, 10, 60, 40);
  c.DrawEllipse(PenOf(kAccent, 3).get(), 90, 10, 40, 40);
  // Without a pen the ellipse only becomes the pending path. StrokePending must come next, before
  // another drawing call, or the ellipse would not be what it strokes.
  c.DrawEllipse(nullptr, 20, 65, 120, 45);  // waits for the stroke below
  c.StrokePending(PenOf(kGreen, 2).get());
}

void Arcs(NativeCanvas& c) {
  c.DrawArc(PenOf(kInk, 4).get(), 40, 40, 28, 0, kPi / 2, geometry::ArcDirection::Forward);
  // The same angles as the first arc in the other direction: the canvas goes the long way round,
  // three quarters of the circle instead of one.
  c.DrawArc(PenOf(kAccent, 4).get(), 120, 40, 28, 0, kPi / 2, geometry::ArcDirection::Reverse);
  geometry::GeometryGroup group;  // a pie wedge through the path sink
  // The path starts at the arc's centre and returns to it, which makes the two straight sides of
  // the wedge.
  group.MoveTo(80, 95);
  group.AddArc(80, 95, 22, -kPi / 4, kPi, true);
  group.LineTo(80, 95);
  const SolidBrush green(kGreen);
  c.FillAndDrawGeometry(&green, PenOf(kInk, 1.5).get(), group);
}

void Polylines(NativeCanvas& c) {
  std::vector<Vector2D> zigzag;
  // Eleven points from x = 10 to 150, with y switching between 15 and 45, so the sharp joins of a
  // thick line show.
  for (int i = 0; i <= 10; ++i) zigzag.push_back({10.0 + 14 * i, i % 2 == 0 ? 15.0 : 45.0});
  c.DrawPolyline(PenOf(kInk, 3).get(), zigzag);
  std::vector<Vector2D> wave;
  // 71 points two apart, close enough to look like a curve. The wave stays between y = 65 and 105,
  // clear of the zigzag above.
  for (int i = 0; i <= 70; ++i) wave.push_back({10.0 + 2 * i, 85 + 20 * std::sin(i / 6.0)});
  c.DrawFigure(PenOf(kAccent, 2).get(), wave);
}

void Geometries(NativeCanvas& c) {
  geometry::DrawingPath frame;
  const Vector2D outer[] = {{10, 10}, {70, 10}, {70, 70}, {10, 70}};
  // The hole runs round the opposite way to the outer square, so it stays open under the non-zero
  // as well as the even-odd fill rule.
  const Vector2D hole[] = {{25, 25}, {25, 55}, {55, 55}, {55, 25}};
  frame.AddFigure(outer);
  frame.AddFigure(hole);
  frame.Close();
  const SolidBrush ink(kInk);
  c.FillAndDrawPath(&ink, PenOf(kAccent, 2).get(), frame);
  // The two arrays are read in pairs: (90, 70), (150, 70) and (120, 10).
  const double xs[] = {90, 150, 120};
  const double ys[] = {70, 70, 10};
  const SolidBrush green(kGreen);
  c.FillPath(&green, geometry::CoordinatePath(xs, ys, geometry::FigureEnd::Closed));
  geometry::GeometryGroup group;
  group.MoveTo(20, 110);
  group.LineTo(60, 85);
  // Lines and an arc are mixed in one open path, which is stroked without a fill.
  group.AddArc(80, 100, 20, kPi, 0, false);
  group.LineTo(150, 110);
  c.DrawGeometry(PenOf(kInk, 2).get(), group);
}

// Text at its anchors: a red cross at each (x, y), the baseline (y − descent) in accent.
void Texts(NativeCanvas& c) {
  const SolidBrush ink(kInk);
  double y = 16;
  for (const double size : {9.0, 14.0, 20.0, 28.0}) {
    const FontSpec font("DejaVu Sans", size);
    // The descent is a fraction of the font size, about 0.236, so at size 28 the baseline lies
    // about 6.6 points above y.
    const double descent = 483.0 / 2048 * size;
    // The literal is split before "17" because a hex escape takes every hex digit that follows;
    // joined up, the digits would become part of the second byte. The width also sets the length
    // of the baseline drawn next, so a wrong measure shows against the text.
    const double width = c.MeasureText("Hxgy \xC3\x89" "17", font).X();
    c.DrawLine(PenOf(kAccent, 0.5).get(), 8, y - descent, 8 + width, y - descent);
    c.DrawText("Hxgy \xC3\x89" "17", font, &ink, 8, y);
    c.DrawLine(PenOf(ColorRgba::Red, 0.5).get(), 5, y, 11, y);
    c.DrawLine(PenOf(ColorRgba::Red, 0.5).get(), 8, y - 3, 8, y + 3);
    // The gap grows with the font: the four lines are anchored at y = 16, 31.7, 53.9 and 83.9.
    y += size * 1.3 + 4;
  }
  const SolidBrush green(kGreen);
  c.DrawText("Bold", FontSpec("DejaVu Sans Bold", 16), &green, 112, 16);
}

void OutlinedText(NativeCanvas& c) {
  const SolidBrush fill(ColorRgba(255, 250, 220, 120));
  c.DrawOutlinedText("Outline", FontSpec("DejaVu Sans Bold", 28), &fill, PenOf(kInk, 1.5).get(), 10, 10);
  // No brush: only the outlines are drawn, and the inside of the letters stays white.
  c.DrawOutlinedText("Pen only", FontSpec("DejaVu Sans", 28), nullptr, PenOf(kAccent, 1).get(), 10, 60);
  // Red crosses at the two anchors, (10, 10) and (10, 60), drawn last so that the text does not
  // cover them.
  for (const double top : {10.0, 60.0}) {
    c.DrawLine(PenOf(ColorRgba::Red, 0.5).get(), 4, top, 16, top);
    c.DrawLine(PenOf(ColorRgba::Red, 0.5).get(), 10, top - 4, 10, top + 6);
  }
}

// An image with a red top row and a blue left column, drawn into two boxes.
void Images(NativeCanvas& c) {
  const auto source = NativeCanvas::CreateBitmap(16, 12, ui::ios::CanvasOpacity::Opaque, ui::ios::BitmapOptions::AtScale(1.0));
  const SolidBrush white(ColorRgba::White);
  const SolidBrush red(ColorRgba::Red);
  const SolidBrush blue(ColorRgba::Blue);
  const SolidBrush green(kGreen);
  source->FillRectangle(&white, 0, 0, 16, 12);
  // The marked top and left edges give away an image drawn upside down or mirrored. Blue is
  // painted after red and so owns the shared corner.
  source->FillRectangle(&red, 0, 0, 16, 3);
  source->FillRectangle(&blue, 0, 0, 3, 12);
  source->FillEllipse(&green, 6, 5, 7, 6);
  const std::shared_ptr<geometry::NativeImage> image = source->Snapshot();
  c.DrawImage(*image, geometry::Box2D::Init(10, 10, 64, 48));
  // The first box enlarges the image four times both ways; this one stretches it 3 times across
  // and 7.5 times down, so the image must fill the box and not keep its proportions.
  c.DrawImage(*image, geometry::Box2D::Init(90, 20, 48, 90));
}

void Shadows(NativeCanvas& c) {
  c.BeginShadow(numeric::DoubleVector::CreateXY(3, 4), ColorRgba(150, 0, 0, 0), 4);
  const SolidBrush pale(ColorRgba(255, 240, 240, 255));
  c.FillRoundedRectangle(&pale, 15, 15, 60, 40, 6);
  c.EndShadow();
  // The second shadow differs in offset, colour and last argument, so settings left over from the
  // first would show.
  c.BeginShadow(numeric::DoubleVector::CreateXY(-4, 6), kAccent, 2);
  const SolidBrush ink(kInk);
  c.FillEllipse(&ink, 100, 20, 40, 40);
  c.EndShadow();
  c.FillRectangle(&ink, 15, 85, 130, 10);  // no shadow after EndShadow
}

void Clips(NativeCanvas& c) {
  c.BeginRegion(geometry::Box2D::Init(20, 20, 120, 40));
  const SolidBrush green(kGreen);
  // The ellipses run from y = 10 to 70 and are cut to the region's 20 to 60. The first spans x = 5
  // to 19 and the last 149 to 163, so both fall outside the region and vanish.
  for (int i = 0; i < 10; ++i) c.FillEllipse(&green, 5 + 16.0 * i, 10, 14, 60);
  c.EndRegion();
  // Drawn after EndRegion, or the clip would cut away the outer half of the line.
  c.DrawRectangle(PenOf(kAccent, 1).get(), 20, 20, 120, 40);
  const SolidBrush ink(kInk);
  c.FillEllipse(&ink, 60, 70, 40, 40);  // unclipped
}

// A scene and its blurred, desaturated copy.
void Blurs(NativeCanvas& c) {
  const auto scene = NativeCanvas::CreateBitmap(70, 100, ui::ios::CanvasOpacity::Opaque, ui::ios::BitmapOptions::AtScale(2.0));
  const SolidBrush white(ColorRgba::White);
  const SolidBrush red(ColorRgba::Red);
  const SolidBrush blue(ColorRgba::Blue);
  scene->FillRectangle(&white, 0, 0, 70, 100);
  scene->FillEllipse(&red, 5, 5, 40, 40);
  scene->FillRectangle(&blue, 25, 50, 40, 40);
  scene->DrawText("Frost", FontSpec("DejaVu Sans Bold", 16), &red, 6, 98);
  // The blur changes the scene itself, so the sharp copy has to be drawn before it.
  c.DrawImage(*scene->Snapshot(), geometry::Box2D::Init(5, 10, 70, 100));
  scene->ApplyBlur(2.0, 0.3);
  c.DrawImage(*scene->Snapshot(), geometry::Box2D::Init(85, 10, 70, 100));
}

// The name is also the file name of the picture and of its golden, so renaming a family means
// renaming its golden.
struct Family {
  const char* name;
  void (*draw)(NativeCanvas&);
};

// The order sets the place on the sheet, filled row by row. A new entry also needs a golden before
// the comparison can pass.
constexpr Family kFamilies[] = {{"lines", Lines},         {"rectangles", Rectangles}, {"ellipses", Ellipses},
                                {"arcs", Arcs},           {"polylines", Polylines},   {"geometries", Geometries},
                                {"text", Texts},          {"outlined-text", OutlinedText}, {"images", Images},
                                {"shadows", Shadows},     {"clips", Clips},           {"blurs", Blurs}};

// Each call makes a new canvas, so pens, clips or shadows of one family cannot reach the next. The
// white ground is laid here because the family functions paint none. The image is 320 by 240
// pixels.
std::shared_ptr<const platform::Bitmap> Picture(const Family& family) {
  const auto canvas = NativeCanvas::CreateBitmap(kWidth, kHeight, ui::ios::CanvasOpacity::Opaque, ui::ios::BitmapOptions::AtScale(2.0));
  const SolidBrush white(ColorRgba::White);
  canvas->FillRectangle(&white, 0, 0, kWidth, kHeight);
  family.draw(*canvas);
  return canvas->BitmapContextOf()->CreateImage();
}

std::filesystem::path Written(const Family& family) {
  return canvastest::SheetFolder() / ("canvas-" + std::string(family.name) + ".png");
}

class CanvasPictures : public canvastest::PlatformTest {};

// Anti-aliasing may differ by a few steps between backend builds: a pixel differs when a
// channel is more than 24 steps off, and at most 0.2 % of the pixels may.
TEST_F(CanvasPictures, EachFamilyMatchesItsGolden) {
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const Family& family : kFamilies) Picture(family)->WritePng(Written(family));
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    const auto golden = canvastest::SourceRoot() / "tests/ui/ios/canvas/goldens" / (std::string(family.name) + ".png");
    std::string error;
    const auto expected = testsupport::ReadPng(golden.string(), error);
    ASSERT_TRUE(expected) << error << " (scripts/update-canvas-goldens.sh makes the goldens)";
    // The picture is read back from its file, so both sides go through the same decoder.
    const auto actual = testsupport::ReadPng(Written(family).string(), error);
    ASSERT_TRUE(actual) << error;
    // The sizes are asserted first because the comparison goes pixel by pixel.
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    const std::size_t differing = testsupport::PixelsOff(*expected, *actual, 24);
    // For a picture of 76,800 pixels the limit is 153.
    EXPECT_LE(differing, actual->pixels.size() / 500) << "pixels off by more than 24 steps; see " << Written(family);
  }
}

// The sheet: every family framed on grey, four to a row, drawn through the canvas itself.
TEST_F(CanvasPictures, TheSheetShowsEveryFamily) {
  constexpr int kColumns = 4;
  // Division rounded up: 12 families at four to a row give (12 + 3) / 4 = 3 rows, and a thirteenth
  // would open a fourth.
  constexpr int kRows = (std::size(kFamilies) + kColumns - 1) / kColumns;
  const auto sheet = NativeCanvas::CreateBitmap(kColumns * (kWidth + 6), kRows * (kHeight + 6),
                                                ui::ios::CanvasOpacity::Opaque, ui::ios::BitmapOptions::AtScale(2.0));
  const SolidBrush grey(ColorRgba(255, 150, 150, 150));
  sheet->FillRectangle(&grey, 0, 0, *sheet->Width(), *sheet->Height());
  int placed = 0;
  for (const Family& family : kFamilies) {
    // Each cell is 6 points larger than its picture, which leaves 3 points of grey on every side.
    // The sixth picture (placed = 5) stands in column 1, row 1, at (169, 129).
    const double x = 3 + (placed % kColumns) * (kWidth + 6);
    const double y = 3 + (placed / kColumns) * (kHeight + 6);
    sheet->DrawImage(ui::ios::Wrap(Picture(family)), geometry::Box2D::Init(x, y, kWidth, kHeight));
    ++placed;
  }
  const auto image = sheet->BitmapContextOf()->CreateImage();
  image->WritePng(canvastest::SheetFolder() / "canvas-sheet.png");
  // The first picture's top-left pixel is white (its background), the frame grey.
  EXPECT_EQ((platform::Rgba8{255, 255, 255, 255}), image->PixelAt(8, 8));
  // PixelAt counts pixels, two to a point: (2, 2) is still inside the 3-point frame, while (8, 8)
  // is one point into the first picture.
  EXPECT_EQ((platform::Rgba8{150, 150, 150, 255}), image->PixelAt(2, 2));
}

// ---- The same scene through the recorder and through the canvas.

void Scene(IDrawingTarget& t) {
  // Scene takes the interface, not the canvas, so both targets get exactly the same calls. It
  // paints its own white ground for the same reason.
  const SolidBrush white(ColorRgba::White);
  t.FillRectangle(&white, 0, 0, 200, 200);
  const SolidBrush red(ColorRgba::Red);
  t.FillRectangle(&red, 10, 10, 40, 30);
  const Pen blue(ColorRgba::Blue, 4);
  t.DrawLine(&blue, 60, 20, 190, 20);
  const SolidBrush lime(ColorRgba::Lime);
  t.FillEllipse(&lime, 10, 60, 40, 40);
  const Pen black(ColorRgba::Black, 4);
  t.DrawArc(&black, 120, 80, 30, 0, kPi / 2, geometry::ArcDirection::Forward);
  // Reverse arcs are left out: the recorder turns the direction of the short arc between the
  // end points (another centre), the canvas goes the long way round the same centre.
  t.DrawArc(&black, 120, 80, 20, kPi, kPi / 2, geometry::ArcDirection::Forward);
  t.DrawRoundedRectangle(&black, 10, 120, 60, 30, 8);
  const SolidBrush orange(ColorRgba::Orange);
  // A radius larger than the 60 by 30 box, which both targets have to limit.
  t.FillRoundedRectangle(&orange, 10, 160, 60, 30, 80);
  geometry::DrawingPath triangle;
  const Vector2D corners[] = {{100, 120}, {180, 120}, {140, 180}};
  triangle.AddFigure(corners);
  triangle.Close();
  const SolidBrush purple(ColorRgba::Purple);
  t.FillAndDrawPath(&purple, &black, triangle);
  t.SaveState();
  // The rectangle that follows is centred on the origin, so it turns 30 degrees about its own
  // middle, which lands on (160, 60). Rotating before translating would move it elsewhere.
  t.Translate(160, 60);
  t.Rotate(kPi / 6);
  t.FillRectangle(&red, -10, -5, 20, 10);
  t.RestoreState();
}

TEST_F(CanvasPictures, TheCanvasDrawsWhatTheRecorderRecords) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "canvas-vs-recorder";
  std::filesystem::create_directories(dir);
  geometry::DrawingRecorder recorder(200, 200);
  Scene(recorder);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the converter reads it.
  std::ofstream(dir / "scene.svg") << recorder.CreateRoot();
  const std::string png = (dir / "scene.png").string();
  // A missing rsvg-convert gives a non-zero status and stops the test here.
  ASSERT_EQ(0, std::system(("rsvg-convert -o '" + png + "' '" + (dir / "scene.svg").string() + "'").c_str()));
  std::string error;
  const auto recorded = testsupport::ReadPng(png, error);
  ASSERT_TRUE(recorded) << error;

  // One pixel per point here, unlike the family pictures, so that the bitmap has the same 200 by
  // 200 pixels as the converted drawing.
  const auto canvas = NativeCanvas::CreateBitmap(200, 200, ui::ios::CanvasOpacity::Opaque, ui::ios::BitmapOptions::AtScale(1.0));
  Scene(*canvas);
  const auto drawn = canvas->BitmapContextOf()->CreateImage();
  drawn->WritePng(canvastest::SheetFolder() / "canvas-vs-recorder.png");
  // Guards the loop below, which reads columns up to 199.
  ASSERT_EQ(200U, recorded->width);
  // The limit checked at the end is 200 of the 40,000 pixels, half a percent.
  std::size_t differing = 0;
  for (std::uint32_t y = 0; y < 200; ++y) {
    for (std::uint32_t x = 0; x < 200; ++x) {
      const testsupport::Rgba r = recorded->At(x, y);
      const platform::Rgba8 d = drawn->PixelAt(static_cast<int>(x), static_cast<int>(y));
      // A pixel counts once however many of its channels are off; alpha is not compared.
      if (std::abs(r.r - d.red) > 64 || std::abs(r.g - d.green) > 64 || std::abs(r.b - d.blue) > 64) ++differing;
    }
  }
  // Edges may be anti-aliased a little differently; shapes, places and directions must agree.
  EXPECT_LE(differing, 200U * 200U / 200) << "see " << canvastest::SheetFolder() / "canvas-vs-recorder.png";
}

}  // namespace
