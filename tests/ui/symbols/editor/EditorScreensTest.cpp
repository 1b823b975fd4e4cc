// The symbol drawing as a user sees it while editing, in light and dark style: a 390 x 300
// drawing with a point load being dragged, with a distributed load selected, and with a point load
// thrown off the member in mid-fall, one above the other. Rasterised by the platform canvas at 2
// pixels per point (editor-states-light.png, editor-states-dark.png) and recorded as vectors
// (editor-states.svg, light left, dark right); written to build/screenshots/ui-symbols/ and
// compared with the reviewed goldens in tests/ui/symbols/editor/goldens/ (
// scripts/update-symbol-goldens.sh rewrites them). A pixel differs when a channel is more than 24
// steps off; at most 0.2 % may, for the rasteriser's anti-aliasing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/symbols/editor/SymbolAnimator.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"

namespace editortest {
namespace {

constexpr double kWidth = 390.0;
constexpr double kHeight = 300.0;
constexpr int kStates = 3;

// The drawing in one editing state.
using StateSetUp = std::function<void(Drawing&)>;

void Dragging(Drawing& d) {
  d.Select(d.first);
  d.Press(d.At(d.first));
  d.MoveTo(d.At(d.first) + Xy(40, -20));
}
void SpanSelected(Drawing& d) { d.Select(d.span); }
// Thrown at (-0.3, -0.2) points/ms from (300, 40); the owner writes the input's removal back
// and binds again, as the page does on ElementsChanged; 200 ms later the symbol has moved by
// (-60, -40 + 0.0025 x 200^2 = 60).
void MidFall(Drawing& d) {
  d.Select(d.second);
  d.Press(d.At(d.second));
  d.MoveTo(Xy(300, 40), -0.3, -0.2);
  d.Release(Xy(300, 40));
  d.design_->PointLoads->Remove(d.second);
  d.editor_->ApplyQuantities(d.design_, Metres(6), std::nullopt, nullptr);
  d.rig_.Advance(200);
}

// Draws each state in its own 390 x 300 band, top to bottom: the scene, then the selection pass
// with the falling symbols.
void DrawStates(geometry::IDrawingTarget& target, bool dark, const std::string& family, const std::string& bold) {
  const StateSetUp states[kStates] = {Dragging, SpanSelected, MidFall};
  for (int i = 0; i < kStates; ++i) {
    Drawing d(dark, family, bold);
    d.Scene().SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    states[i](d);
    target.SaveState();
    target.Translate(0.0, kHeight * i);
    const geometry::SolidBrush page(ui::symbols::AppTheme::Current()->DefaultStyle().Background);
    target.FillRectangle(&page, 0.0, 0.0, kWidth, kHeight);
    d.Scene().Render(target, geometry::Box2D::Init(0, 0, kWidth, kHeight));
    target.SaveState();
    d.Scene().RenderSelection(target);
    target.RestoreState();
    target.RestoreState();
  }
}

class EditorScreens : public ::testing::Test {
 protected:
  PlatformCanvasScope canvas_;
};

TEST_F(EditorScreens, MatchTheirReviewedGoldens) {
  const std::string golden = scenetest::SourceRoot() + "/tests/ui/symbols/editor/goldens/";
  std::vector<std::string> names;
  geometry::DrawingRecorder sheet(2 * kWidth, kStates * kHeight);
  for (const bool dark : {false, true}) {
    const auto canvas = ui::ios::NativeCanvas::CreateBitmap(kWidth, kStates * kHeight, ui::ios::CanvasOpacity::Opaque,
                                                            ui::ios::BitmapOptions::AtScale(2.0));
    DrawStates(*canvas, dark, canvas_.Fonts().SystemFamily(), canvas_.Fonts().BoldFamily());
    const std::string name = std::string("editor-states-") + (dark ? "dark" : "light") + ".png";
    canvas->BitmapContextOf()->CreateImage()->WritePng(scenetest::SheetFolder() / name);
    names.push_back(name);
    sheet.SaveState();
    sheet.Translate(dark ? kWidth : 0.0, 0.0);
    DrawStates(sheet, dark, canvas_.Fonts().SystemFamily(), canvas_.Fonts().BoldFamily());
    sheet.RestoreState();
  }
  const std::string written = sheet.CreateRoot();
  std::ofstream(scenetest::SheetFolder() / "editor-states.svg", std::ios::binary) << written;
  EXPECT_EQ(scenetest::ReadSourceText("tests/ui/symbols/editor/goldens/editor-states.svg"), written)
      << "see build/screenshots/ui-symbols/editor-states.svg (scripts/update-symbol-goldens.sh makes the golden)";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    const auto expected = testsupport::ReadPng(golden + name, error);
    ASSERT_TRUE(expected) << error << " (scripts/update-symbol-goldens.sh makes the goldens)";
    const auto actual = testsupport::ReadPng((scenetest::SheetFolder() / name).string(), error);
    ASSERT_TRUE(actual) << error;
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500)
        << "see build/screenshots/ui-symbols/" << name;
  }
}

}  // namespace
}  // namespace editortest
