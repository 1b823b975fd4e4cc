// The section figures of every kind of section as people see them: drawn through the document
// recorder (SVG) and the platform canvas (PNG), in light and dark style, and compared with the
// reviewed goldens in tests/geometry/figures/goldens/. The pictures are written to
// build/screenshots/geometry-figures/ first, together with a sheet of all of them per style;
// scripts/update-figure-goldens.sh copies them over the goldens, to be looked at and reviewed
// as a diff before they are committed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FigureTestSupport.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/TextLabel.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "services/core/TextRecord.h"
#include "tests/support/PngPixels.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/NativeImages.h"
#include "ui/ios/canvas/PlatformFonts.h"

namespace geometry::figures {
namespace {

using numeric::DoubleVector;

constexpr double kWidth = 240;  // points; PNGs are 2 pixels per point
constexpr double kHeight = 200;

struct Figure {
  const char* name;
  std::shared_ptr<const engine::codes::ParametricShape> (*shape)();
  int angle;
  bool dimensions;
  bool metric;
  // Extruded under the oblique axes along a bent member.
  bool oblique = false;
};

std::shared_ptr<const engine::codes::ParametricShape> W() { return figuretest::CatalogueShape("W18X50"); }
std::shared_ptr<const engine::codes::ParametricShape> C() { return figuretest::CatalogueShape("C10X20"); }
std::shared_ptr<const engine::codes::ParametricShape> L() { return figuretest::CatalogueShape("L4X4X1/2"); }
std::shared_ptr<const engine::codes::ParametricShape> Wt() { return figuretest::CatalogueShape("WT9X25"); }
std::shared_ptr<const engine::codes::ParametricShape> Rhs() { return figuretest::CatalogueShape("HSS8X4X1/4"); }
std::shared_ptr<const engine::codes::ParametricShape> Chs() { return figuretest::CatalogueShape("HSS6.625X0.250"); }

const Figure kFigures[] = {
    {"w18x50-0", W, 0, true, false},
    {"w18x50-90", W, 90, true, false},
    {"w18x50-30", W, 30, false, false},
    {"w18x50-oblique", W, 0, true, false, true},
    {"c10x20-0", C, 0, true, false},
    {"c10x20-90", C, 90, true, false},
    {"l4x4x1_2-0", L, 0, true, false},
    {"l4x4x1_2-90", L, 90, true, false},
    {"wt9x25-0", Wt, 0, true, false},
    {"wt9x25-90", Wt, 90, true, false},
    {"hss8x4x1_4-0", Rhs, 0, true, false},
    {"hss8x4x1_4-90", Rhs, 90, true, false},
    {"hss6.625x0.250-0", Chs, 0, true, false},
    {"hss6.625x0.250-90", Chs, 90, true, false},
    {"lipped-channel-0", figuretest::LippedChannel, 0, true, true},
    {"lipped-channel-90", figuretest::LippedChannel, 90, true, true},
    {"unequal-i-0", figuretest::UnequalI, 0, true, true},
    {"unequal-i-90", figuretest::UnequalI, 90, true, true},
};

std::filesystem::path Written(const std::string& file) {
  const auto folder = figuretest::SourceRoot() / "build" / "screenshots" / "geometry-figures";
  std::filesystem::create_directories(folder);
  return folder / file;
}

std::filesystem::path Golden(const std::string& file) {
  return figuretest::SourceRoot() / "tests" / "geometry" / "figures" / "goldens" / file;
}

// The figure as a screen draws it: the theme's contrast background, the default palette's scheme
// with pens in the style's ink, the dimension labels drawn last on a veil of the background.
void DrawFigure(IDrawingTarget& target, GraphicsPlatform& graphics, const Figure& figure, bool dark) {
  const FigureTheme theme = figuretest::CurrentFigureTheme();
  const ColorRgba background = ThemePalette::ContrastBackground(theme);
  const SolidBrush fill(background);
  target.FillRectangle(&fill, 0, 0, kWidth, kHeight);

  const ColorRgba ink = dark ? ColorRgba(255, 225, 225, 225) : ColorRgba(255, 50, 50, 50);
  engine::project::FigureStyle scheme = ThemePalette::BuildStyle(ThemePalette::ForName(std::nullopt), theme);
  scheme.DimensionPen = std::make_shared<Pen>(ink, 0.75);
  scheme.ExtensionPen = std::make_shared<Pen>(ink.WithAlpha(150), 0.5);
  scheme.AxisPen = std::make_shared<Pen>(ColorRgba(255, 214, 69, 65), 0.75);
  scheme.ProfilePen = std::make_shared<Pen>(ink, 1.0);
  scheme.ShowDimensions = figure.dimensions;
  // The dimensions stand in from the box edges far enough to leave the ends of the axes to their
  // names; the section keeps clear of two levels of dimensions.
  scheme.DimensionMargin = 16;
  scheme.FigureMargin = 50;

  SectionFigureData data = figuretest::DataOf(figure.shape(), figure.angle, scheme);
  data.DimensionLabelStyle.Font = FontSpec(graphics.SystemFamily(), 8);
  data.DimensionLabelStyle.TextColor = ink;
  data.DimensionLabelStyle.Background = SolidBrush::Create(background.WithAlpha(210));

  FigureView view = FigureView::ForBox(Box2D::Init(0, 0, kWidth, kHeight));
  view.ShowAxisNames = true;
  view.AxisNameGap = 4;
  numeric::TransformMatrix m;
  if (figure.oblique) {
    engine::project::FigureStyle axes;
    engine::project::FigureStyle::CreateObliqueAxes(axes);
    engine::project::FigureStyle::InitVectors(view.Frame, axes.FirstAxis, axes.SecondAxis, axes.ThirdAxis);
    view.HasProfile = true;
    view.ProfileX = DoubleVector::FromSequence({0, 0.25, 0.5, 0.75, 1});
    view.ProfileY = DoubleVector::FromSequence({0, 7, 10, 7, 0});
    view.FixedLength = 90;
    view.OriginX = 95;
    view.OriginY = 100;
    m = SectionFigure::Instance().ViewTransform(data, view, 170.0);
  } else {
    m = SectionFigure::Instance().ViewTransform(data, view);
  }

  auto preferences = numeric::UnitPreferences::Create();
  const numeric::UnitDefinition unit =
      figure.metric ? numeric::UnitDefinitions::Millimetre() : numeric::UnitDefinitions::Inch();
  preferences.SetUnit(numeric::QuantityKindTags::Length, unit.Key);
  const DimensionLabelList labels = SectionFigure::Instance().Draw(graphics, target, data, view, m,
                                                                    services::TextRecord("Standard", 3), preferences);
  for (const DimensionLabelPair& pair : labels) TextLabel::DrawLayout(target, pair.Label);
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class GoldenFigures : public ::testing::TestWithParam<Figure> {
 protected:
  void SetUp() override {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(figuretest::SourceRoot() / "resources"));
    fonts_ = std::make_shared<ui::ios::PlatformFonts>();
    fonts_->Initialize();
    GraphicsPlatform::SetCurrent(fonts_);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
    environment_ = figuretest::InstallTheme(fonts_->SystemFamily());
  }
  void TearDown() override {
    GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
  }

  // The picture on the platform canvas, 2 pixels per point.
  std::shared_ptr<const platform::Bitmap> Png(const Figure& figure, bool dark) {
    environment_->Dark = dark;
    const auto canvas = ui::ios::NativeCanvas::CreateBitmap(static_cast<int>(kWidth), static_cast<int>(kHeight),
                                                            ui::ios::CanvasOpacity::Opaque,
                                                            ui::ios::BitmapOptions::AtScale(2.0));
    DrawFigure(*canvas, *fonts_, figure, dark);
    return canvas->BitmapContextOf()->CreateImage();
  }

  std::string Svg(const Figure& figure, bool dark) {
    environment_->Dark = dark;
    DrawingRecorder recorder(kWidth, kHeight);
    DocumentGraphics graphics;
    DrawFigure(recorder, graphics, figure, dark);
    return recorder.CreateRoot();
  }

  std::shared_ptr<ui::ios::PlatformFonts> fonts_;
  std::shared_ptr<testsupport::FakeDisplayEnvironment> environment_;
};

// Anti-aliasing may differ by a few steps between backend builds: a pixel differs when a
// channel is more than 24 steps off, and at most 0.2 % of the pixels may. The SVG text is
// compared whole (its numbers are rounded to one decimal).
TEST_P(GoldenFigures, MatchesItsGoldens) {
  const Figure& figure = GetParam();
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const bool dark : {false, true}) {
    const std::string stem = std::string(figure.name) + (dark ? "-dark" : "-light");
    Png(figure, dark)->WritePng(Written(stem + ".png"));
    std::ofstream(Written(stem + ".svg"), std::ios::binary) << Svg(figure, dark);
  }
  for (const bool dark : {false, true}) {
    const std::string stem = std::string(figure.name) + (dark ? "-dark" : "-light");
    SCOPED_TRACE(stem);
    EXPECT_EQ(ReadText(Golden(stem + ".svg")), ReadText(Written(stem + ".svg"))) << "see " << Written(stem + ".svg")
                                                    << " (scripts/update-figure-goldens.sh makes the goldens)";
    std::string error;
    const auto expected = testsupport::ReadPng(Golden(stem + ".png").string(), error);
    ASSERT_TRUE(expected) << error << " (scripts/update-figure-goldens.sh makes the goldens)";
    const auto actual = testsupport::ReadPng(Written(stem + ".png").string(), error);
    ASSERT_TRUE(actual) << error;
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    const std::size_t differing = testsupport::PixelsOff(*expected, *actual, 24);
    EXPECT_LE(differing, actual->pixels.size() / 500) << "see " << Written(stem + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GoldenFigures, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<Figure>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

class FigureSheets : public GoldenFigures {};

// The sheets people look at: every figure of one style, four to a row, on grey.
TEST_F(FigureSheets, ShowEveryFigure) {
  constexpr int kColumns = 4;
  constexpr int kRows = (std::size(kFigures) + kColumns - 1) / kColumns;
  for (const bool dark : {false, true}) {
    const auto sheet = ui::ios::NativeCanvas::CreateBitmap(static_cast<int>(kColumns * (kWidth + 6)),
                                                           static_cast<int>(kRows * (kHeight + 6)),
                                                           ui::ios::CanvasOpacity::Opaque,
                                                           ui::ios::BitmapOptions::AtScale(2.0));
    const SolidBrush grey(ColorRgba(255, 150, 150, 150));
    sheet->FillRectangle(&grey, 0, 0, *sheet->Width(), *sheet->Height());
    int placed = 0;
    for (const Figure& figure : kFigures) {
      const double x = 3 + (placed % kColumns) * (kWidth + 6);
      const double y = 3 + (placed / kColumns) * (kHeight + 6);
      sheet->DrawImage(ui::ios::Wrap(Png(figure, dark)), Box2D::Init(x, y, kWidth, kHeight));
      ++placed;
    }
    const auto image = sheet->BitmapContextOf()->CreateImage();
    image->WritePng(Written(std::string("sheet-") + (dark ? "dark" : "light") + ".png"));
    EXPECT_EQ((platform::Rgba8{150, 150, 150, 255}), image->PixelAt(2, 2));
  }
}

}  // namespace
}  // namespace geometry::figures
