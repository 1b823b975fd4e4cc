// The content as people see it, at a phone's width (390) and a tablet's (844), light and dark:
// the beam's moment with the marker at 1.5 m, and the same with the end label being edited (2 m
// typed from the end, the marker at 4 m). Drawn through the document recorder (SVG, compared
// whole) and the platform canvas at 2 pixels per point (PNG, within the rasteriser's
// anti-aliasing), and compared with the reviewed goldens in tests/ui/sketch/diagrams/goldens/
// (scripts/update-diagram-goldens.sh rewrites them; look at the pictures and review the diff
// before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/SolidBrush.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "tests/ui/sketch/diagrams/DiagramFixture.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "util/core/ContentSource.h"

namespace diagramtest {
namespace {

namespace fs = std::filesystem;

constexpr double kHeight = 160.0;

fs::path Written(const std::string& file) { return testsupport::ScreenshotPath("ui-sketch-diagrams", file); }

// The content over the page's background, laid out over the whole picture.
void DrawDiagram(geometry::IDrawingTarget& target, double width, bool edited) {
  const geometry::SolidBrush background(ui::symbols::AppTheme::Current()->DefaultStyle().Background);
  target.FillRectangle(&background, 0, 0, width, kHeight);
  DiagramParts parts;
  parts.ShowResult(kSpan);
  if (edited) {
    // What the keypad leaves on the end label while 2 is typed on it.
    auto& end = *parts.section->MarkerStrip().EndLayer();
    end.ApplyEnteredValue(2.0, 2.0, Metres());
    end.Label().SetEntryText("2");
    end.Label().SetEntryUnitText("m");
    end.Label().SetEntryActive(true);
  }
  parts.section->LayoutFrames(geometry::Box2D::Init(0, 0, width, kHeight));
  parts.section->DrawContent(target);
}

class DiagramSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(testsupport::SourceFolder() / "resources"));
    fonts_ = std::make_shared<ui::ios::PlatformFonts>();
    fonts_->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts_);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
  }
  void TearDown() override {
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
    util::ContentSource::SetCurrent(nullptr);
  }

  void Write(const std::string& stem, double width, bool edited, bool dark) const {
    const resultfigurestest::InstalledTheme theme(dark, fonts_->SystemFamily(), fonts_->SystemFamily());
    geometry::DrawingRecorder recorder(width, kHeight);
    DrawDiagram(recorder, width, edited);
    std::ofstream(Written(stem + ".svg"), std::ios::binary) << recorder.CreateRoot();
    const auto canvas =
        ui::ios::NativeCanvas::CreateBitmap(static_cast<int>(width), static_cast<int>(kHeight),
                                            ui::ios::CanvasOpacity::Opaque, ui::ios::BitmapOptions::AtScale(2.0));
    DrawDiagram(*canvas, width, edited);
    canvas->BitmapContextOf()->CreateImage()->WritePng(Written(stem + ".png"));
  }

  std::shared_ptr<ui::ios::PlatformFonts> fonts_;
};

std::string Stem(double width, bool edited, bool dark) {
  return std::string("diagram-") + std::to_string(static_cast<int>(width)) + (edited ? "-edited" : "") +
         (dark ? "-dark" : "-light");
}

TEST_F(DiagramSheets, MatchTheirReviewedGoldens) {
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const double width : {390.0, 844.0}) {
    for (const bool edited : {false, true}) {
      for (const bool dark : {false, true}) Write(Stem(width, edited, dark), width, edited, dark);
    }
  }
  const fs::path goldens = testsupport::SourceFolder() / "tests" / "ui" / "sketch" / "diagrams" / "goldens";
  for (const double width : {390.0, 844.0}) {
    for (const bool edited : {false, true}) {
      for (const bool dark : {false, true}) {
        const std::string stem = Stem(width, edited, dark);
        SCOPED_TRACE(stem);
        EXPECT_EQ(testsupport::ReadText(goldens / (stem + ".svg")), testsupport::ReadText(Written(stem + ".svg")))
            << "see " << Written(stem + ".svg") << " (scripts/update-diagram-goldens.sh makes the goldens)";
        std::string error;
        const auto expected = testsupport::ReadPng((goldens / (stem + ".png")).string(), error);
        ASSERT_TRUE(expected) << error << " (scripts/update-diagram-goldens.sh makes the goldens)";
        const auto actual = testsupport::ReadPng(Written(stem + ".png").string(), error);
        ASSERT_TRUE(actual) << error;
        ASSERT_EQ(expected->width, actual->width);
        ASSERT_EQ(expected->height, actual->height);
        EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500)
            << "see " << Written(stem + ".png");
      }
    }
  }
}

}  // namespace
}  // namespace diagramtest
