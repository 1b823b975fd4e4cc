// The recorded document as an SVG viewer sees it: well-formed for xmllint, and every shape visible
// where it was drawn when rasterised by rsvg-convert.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "tests/support/PngPixels.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"

namespace geometry {
namespace {

// Draws one 200 by 200 scene through the recorder, saves it as SVG in a temporary directory and
// lets two outside programs judge it: xmllint must parse it and rsvg-convert must turn it into a
// PNG. The test then compares single pixels of that PNG with the colour a shape should leave
// there. Scene and sample points share the same hard-coded coordinates, so a shape that moves
// needs its points moved too. The white background has to be drawn first, because later elements
// paint over earlier ones.
std::string Recorded() {
  CharacterWidthTable::InstallBuiltInTables();
  DrawingRecorder recorder(200, 200);
  // Create returns an owning pointer that lives until the end of the whole drawing call, so the
  // raw pointer from get() stays valid while the shape is recorded.
  const auto fill = [](const ColorRgba& color) { return SolidBrush::Create(color); };
  recorder.FillRectangle(fill(ColorRgba::White).get(), 0, 0, 200, 200);
  recorder.FillRectangle(fill(ColorRgba::Red).get(), 10, 10, 40, 30);
  Pen blue(ColorRgba::Blue, 4);
  recorder.DrawLine(&blue, 60, 20, 190, 20);
  recorder.FillEllipse(fill(ColorRgba::Lime).get(), 10, 60, 40, 40);
  Pen black(ColorRgba::Black, 4);
  recorder.DrawArc(&black, 120, 80, 30, 0, 2 * std::numbers::pi, ArcDirection::Forward);
  recorder.FillRoundedRectangle(fill(ColorRgba::Orange).get(), 10, 120, 60, 30, 8);
  DrawingPath triangle;
  const Vector2D corners[] = {{100, 120}, {180, 120}, {140, 180}};
  triangle.AddFigure(corners);
  triangle.Close();
  recorder.FillAndDrawPath(fill(ColorRgba::Purple).get(), &black, triangle);
  recorder.DrawText("Hello <&>", FontSpec("DejaVu Sans", 16), fill(ColorRgba::Black).get(), 10, 195);
  return recorder.CreateRoot();
}

TEST(DrawingRecorderRender, WritesWellFormedSvgThatShowsEveryShape) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "recorder-render";
  std::filesystem::create_directories(dir);
  const std::filesystem::path svg = dir / "scene.svg";
  const std::filesystem::path png = dir / "scene.png";
  // The unnamed stream is flushed and closed at the end of this statement, so the file is complete
  // before xmllint opens it.
  std::ofstream(svg) << Recorded();

  ASSERT_EQ(0, std::system(("xmllint --noout '" + svg.string() + "'").c_str())) << "not well-formed XML";
  ASSERT_EQ(0, std::system(("rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'").c_str()));
  std::string error;
  const auto image = testsupport::ReadPng(png.string(), error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(200u, image->width);
  ASSERT_EQ(200u, image->height);

  // The arc has radius 30 and pen width 4 around (120, 80), so its ring covers distances 28 to 32
  // and (150, 80) falls in its middle.
  struct Case {
    const char* source;
    std::uint32_t x, y;
    int r, g, b;
  } const cases[] = {
      {"background", 195, 195, 255, 255, 255},
      {"filled rectangle", 30, 25, 255, 0, 0},
      {"line of width 4", 120, 20, 0, 0, 255},
      {"filled circle", 30, 80, 0, 255, 0},
      {"full-circle arc, right", 150, 80, 0, 0, 0},
      {"full-circle arc, left", 90, 80, 0, 0, 0},
      {"inside the arc stays unfilled", 120, 80, 255, 255, 255},
      {"rounded rectangle", 40, 135, 255, 165, 0},
      {"rounded corner stays outside", 10, 120, 255, 255, 255},
      {"filled triangle", 140, 140, 128, 0, 128},
      {"triangle outline", 140, 120, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const testsupport::Rgba p = image->At(c.x, c.y);
    EXPECT_NEAR(c.r, p.r, 8);
    EXPECT_NEAR(c.g, p.g, 8);
    EXPECT_NEAR(c.b, p.b, 8);
  }
  // The baseline is at y 195 and the text starts at x 10, so dark pixels in this window come from
  // glyphs: at these rows the triangle's black outline stays right of x 100.
  int darkTextPixels = 0;
  for (std::uint32_t y = 175; y < 198; ++y) {
    for (std::uint32_t x = 10; x < 100; ++x) darkTextPixels += image->At(x, y).r < 100 ? 1 : 0;
  }
  EXPECT_GT(darkTextPixels, 30) << "the text is not drawn";
}

}  // namespace
}  // namespace geometry
