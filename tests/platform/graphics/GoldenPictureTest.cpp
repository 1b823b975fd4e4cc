// One picture per family of primitives, compared with the stored goldens channel by channel,
// and the two sheets people look at: build/screenshots/platform-graphics/primitives.png and
// text.png. Goldens change only through scripts/update-graphics-goldens.sh, reviewed as a diff.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/graphics/TextLine.h"
#include "tests/support/PngPixels.h"

namespace {

using platform::BitmapContext;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;

constexpr int kWidth = 160;  // points; pictures are 2 pixels per point
constexpr int kHeight = 120;
constexpr Color kInk{0.1, 0.2, 0.5, 1};
constexpr Color kAccent{0.85, 0.3, 0.1, 1};

void Lines(GraphicsContext& g) {
  g.SetStrokeColor(kInk);
  g.SetLineWidth(10);
  const platform::LineCap caps[] = {platform::LineCap::Butt, platform::LineCap::Round, platform::LineCap::Square};
  for (int i = 0; i < 3; ++i) {
    g.SetLineCap(caps[i]);
    const double y = 20 + 22 * i;
    const Point line[] = {{20, y}, {70, y}};
    g.AddLines(line);
    g.StrokePath();
  }
  g.SetLineCap(platform::LineCap::Butt);
  const platform::LineJoin joins[] = {platform::LineJoin::Miter, platform::LineJoin::Round};
  for (int i = 0; i < 2; ++i) {
    g.SetLineJoin(joins[i]);
    const double x = 92 + 34 * i;
    const Point chevron[] = {{x, 55}, {x + 12, 30}, {x + 24, 55}};
    g.AddLines(chevron);
    g.StrokePath();
  }
  // Thin guides where the lines end: caps reach past them by half the width, or not at all.
  g.SetStrokeColor(kAccent);
  g.SetLineWidth(0.5);
  const Point guides[] = {{20, 5}, {20, 75}};
  g.AddLines(guides);
  const Point guides2[] = {{70, 5}, {70, 75}};
  g.AddLines(guides2);
  g.StrokePath();
}

void Dashes(GraphicsContext& g) {
  g.SetStrokeColor(kInk);
  g.SetLineWidth(4);
  const std::vector<std::vector<double>> patterns = {{10, 5}, {2, 4}, {15, 3, 3, 3}, {}};
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    g.SetLineDash(i == 2 ? 6 : 0, patterns[i]);
    const double y = 15 + 20 * static_cast<double>(i);
    const Point line[] = {{10, y}, {150, y}};
    g.AddLines(line);
    g.StrokePath();
  }
  g.SetLineDash(0, std::vector<double>{8, 4});
  g.AddEllipseInRect({60, 90, 40, 25});
  g.StrokePath();
}

void Rectangles(GraphicsContext& g) {
  g.SetFillColor(kInk);
  g.FillRect({10, 10, 60, 40});
  g.SetStrokeColor(kAccent);
  g.SetLineWidth(3);
  g.StrokeRect({90, 10, 60, 40});
  g.SetFillColor({0.2, 0.6, 0.3, 0.5});
  g.SetLineJoin(platform::LineJoin::Round);
  g.AddRect({40, 35, 80, 50});
  g.DrawPath(platform::PathDrawingMode::FillStroke);
  g.SaveState();
  g.ClipToRect({10, 90, 140, 20});
  g.SetFillColor(kAccent);
  g.FillRect({0, 80, 160, 40});
  g.RestoreState();
}

void Ellipses(GraphicsContext& g) {
  g.SetFillColor(kInk);
  g.AddEllipseInRect({10, 10, 60, 40});
  g.FillPath();
  g.SetStrokeColor(kAccent);
  g.SetLineWidth(2);
  g.AddEllipseInRect({90, 10, 40, 40});
  g.StrokePath();
  g.SaveState();
  g.Translate(80, 85);
  g.Rotate(std::numbers::pi / 6);
  g.SetFillColor({0.2, 0.6, 0.3, 1});
  g.AddEllipseInRect({-50, -15, 100, 30});
  g.DrawPath(platform::PathDrawingMode::FillStroke);
  g.RestoreState();
}

void Arcs(GraphicsContext& g) {
  g.SetLineWidth(4);
  const Point centres[] = {{40, 40}, {120, 40}};
  const platform::ArcDirection directions[] = {platform::ArcDirection::Counterclockwise,
                                               platform::ArcDirection::Clockwise};
  for (int i = 0; i < 2; ++i) {
    g.SetStrokeColor(i == 0 ? kInk : kAccent);
    g.AddArc(centres[i], 28, 0, std::numbers::pi / 2, directions[i]);
    g.StrokePath();
  }
  // A pie wedge: a line from the centre joins the arc's start.
  g.SetFillColor(kInk);
  g.MoveTo({80, 95});
  g.AddArc({80, 95}, 22, -std::numbers::pi / 4, std::numbers::pi, platform::ArcDirection::Counterclockwise);
  g.ClosePath();
  g.FillPath();
}

void Paths(GraphicsContext& g) {
  g.SetFillColor(kInk);
  g.SetStrokeColor(kAccent);
  g.SetLineWidth(2);
  // Even-odd: the inner square is a hole whichever way it turns.
  g.AddRect({10, 10, 60, 60});
  g.AddRect({25, 25, 30, 30});
  g.DrawPath(platform::PathDrawingMode::EvenOddFillStroke);
  // Non-zero: a hole only where the inner contour turns against the outer.
  const Point outer[] = {{90, 10}, {150, 10}, {150, 70}, {90, 70}};
  g.AddLines(outer);
  g.ClosePath();
  const Point inner[] = {{105, 25}, {105, 55}, {135, 55}, {135, 25}};
  g.AddLines(inner);
  g.ClosePath();
  g.DrawPath(platform::PathDrawingMode::FillStroke);
  const Point star[] = {{80, 78}, {92, 115}, {60, 92}, {100, 92}, {68, 115}};
  g.AddLines(star);
  g.ClosePath();
  g.DrawPath(platform::PathDrawingMode::EvenOddFill);
}

void Shadows(GraphicsContext& g) {
  g.SaveState();
  g.SetShadow({0.5, 1}, 2, {0, 0, 0, 0.6});
  g.SetFillColor({0.95, 0.95, 1, 1});
  g.FillRect({20, 20, 50, 40});
  g.SetStrokeColor(kInk);
  g.StrokeRect({20, 20, 50, 40});
  g.RestoreState();
  g.SaveState();
  g.SetShadow({3, 3}, 6, {0.85, 0.3, 0.1, 0.8});
  g.SetFillColor(kInk);
  g.AddEllipseInRect({95, 25, 40, 40});
  g.FillPath();
  g.RestoreState();
  g.SetFillColor(kAccent);
  g.FillRect({20, 85, 120, 10});  // no shadow after the restore
}

// Text at several sizes hanging from points on the left, with its baseline (y + ascender) in
// red; a text line in a y-up text space on the right of the last row.
void Texts(GraphicsContext& g) {
  double y = 4;
  for (const double size : {9.0, 12.0, 17.0, 24.0, 32.0}) {
    const auto text = graphicstest::TextIn("Hxgy \xC3\x89" "17", {"DejaVu Sans", size});
    const platform::Font font = platform::TextDrawing::FontOf(text);
    g.SetStrokeColor({1, 0, 0, 1});
    g.SetLineWidth(0.5);
    const Point baseline[] = {{4, y + font.Ascender()}, {4 + platform::TextDrawing::Measure(text).width, y + font.Ascender()}};
    g.AddLines(baseline);
    g.StrokePath();
    g.SetFillColor(kInk);
    platform::TextDrawing::DrawAt(text, g, {4, y});
    y += font.LineHeight() + 2;
  }
  g.SaveState();
  g.SetTextMatrix(platform::AffineTransform::Scaling(1, -1));  // the canvas's flip for lines
  g.SetTextPosition({100, 40});
  g.SetFillColor(kAccent);
  g.SetTextDrawingMode(platform::TextDrawingMode::FillStroke);
  g.SetStrokeColor(kInk);
  g.SetLineWidth(0.6);
  platform::TextLine::Create(graphicstest::TextIn("Bold", {"DejaVu Sans Bold", 20}))->Draw(g);
  g.RestoreState();
}

struct Family {
  const char* name;
  void (*draw)(GraphicsContext&);
};

constexpr Family kFamilies[] = {{"lines", Lines},   {"dashes", Dashes}, {"rectangles", Rectangles},
                                {"ellipses", Ellipses}, {"arcs", Arcs}, {"paths", Paths},
                                {"shadows", Shadows}, {"text", Texts}};

std::shared_ptr<const platform::Bitmap> Picture(const Family& family) {
  const auto context = BitmapContext::CreateForView(2 * kWidth, 2 * kHeight, 2);
  context->SetFillColor({1, 1, 1, 1});
  context->FillRect({0, 0, kWidth, kHeight});
  family.draw(*context);
  return context->CreateImage();
}

class GoldenPictures : public ::testing::Test {
 protected:
  void SetUp() override { graphicstest::UseSourceResources(); }
};

// Anti-aliasing may differ by a few steps between backend builds: a pixel differs when a
// channel is more than 24 steps off, and at most 0.2 % of the pixels may.
TEST_F(GoldenPictures, EachFamilyMatchesItsGolden) {
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const Family& family : kFamilies) {
    Picture(family)->WritePng(graphicstest::PictureFolder() / (std::string(family.name) + ".png"));
  }
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    const auto written = graphicstest::PictureFolder() / (std::string(family.name) + ".png");
    const auto golden = graphicstest::SourceRoot() / "tests/platform/graphics/goldens" / (std::string(family.name) + ".png");
    std::string error;
    const auto expected = testsupport::ReadPng(golden.string(), error);
    ASSERT_TRUE(expected) << error << " (scripts/update-graphics-goldens.sh makes the goldens)";
    const auto actual = testsupport::ReadPng(written.string(), error);
    ASSERT_TRUE(actual) << error;
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    const std::size_t differing = testsupport::PixelsOff(*expected, *actual, 24);
    EXPECT_LE(differing, actual->pixels.size() / 500) << "pixels off by more than 24 steps; see " << written;
  }
}

// The sheets: every family but text on one, text on the other, each picture framed.
TEST_F(GoldenPictures, TheSheetsShowEveryFamily) {
  const int columns = 4;
  const int rows = 2;
  const auto sheet = graphicstest::MakeContext(columns * (2 * kWidth + 8), rows * (2 * kHeight + 8));
  sheet->SetFillColor({0.6, 0.6, 0.6, 1});
  sheet->FillRect({0, 0, static_cast<double>(sheet->Width()), static_cast<double>(sheet->Height())});
  int placed = 0;
  for (const Family& family : kFamilies) {
    if (std::string(family.name) == "text") continue;
    const int column = placed % columns;
    const int row = placed / columns;
    ++placed;
    // The sheet is y-up; an image lies with its row 0 at the top of its rectangle.
    const double top = sheet->Height() - row * (2 * kHeight + 8) - 4;
    sheet->DrawImage({column * (2.0 * kWidth + 8) + 4, top - 2 * kHeight, 2.0 * kWidth, 2.0 * kHeight}, *Picture(family));
  }
  sheet->CreateImage()->WritePng(graphicstest::PictureFolder() / "primitives.png");
  const auto text = Picture(kFamilies[std::size(kFamilies) - 1]);
  // Its own name: the golden comparison writes and reads text.png, maybe at the same time.
  text->WritePng(graphicstest::PictureFolder() / "text-sheet.png");
  EXPECT_EQ(7, placed);
  EXPECT_EQ((platform::Rgba8{255, 255, 255, 255}), text->PixelAt(2 * kWidth - 2, 2 * kHeight - 2));
}

}  // namespace
