// The section shape view as people see it: a rolled I-shape (its height label selected), a
// rectangle and a tube, one above the other, on a phone (375 points wide) and a tablet (768), in
// light and dark style. The PNG and SVG screenshots and the view tree are written to
// build/screenshots/ui-calculation/shape-view/; two of them (phone light, tablet dark) are compared
// with the reviewed goldens in tests/ui/calculation/screen/goldens/
// (scripts/update-shape-view-goldens.sh rewrites them; look at them and review the diff before
// committing). The I-shape's view is also drawn into the system's vector document, whose text
// shows the figure's faint extension pen and the selected label's fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>
#include <tuple>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "geometry/values/ColorRgba.h"
#include "platform/kit/Harness.h"
#include "platform/kit/Rect.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ShapeViewSupport.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/calculation/screen/DimensionItem.h"
#include "ui/calculation/screen/SectionShapeView.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace ui::calculation {
namespace {

namespace fs = std::filesystem;

fs::path ShotFolder() {
  return hosttests::SourceFolder() / "build" / "screenshots" / "ui-calculation" / "shape-view";
}
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "calculation" / "screen" / "goldens"; }

constexpr double kTop = 40.0;
constexpr double kViewHeight = 294.0;

// Three views stacked from below the status bar, each over its own page.
class ShapeColumn : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  std::array<shapeviewtest::RecordingPage, 3> pages;
  std::array<std::shared_ptr<SectionShapeView>, 3> views;

  ShapeColumn() {
    pages[0].model = ShapeReading{shapeviewtest::Ipe300(), 0};
    pages[1].model = ShapeReading{shapeviewtest::Rectangle(100, 50), 90};
    pages[2].model = ShapeReading{shapeviewtest::Tube(168.3, 148.3), 0};
    for (std::size_t i = 0; i < views.size(); ++i) {
      views[i] = std::make_shared<SectionShapeView>();
      views[i]->SetPage(&pages[i]);
    }
  }

  void LayoutChildren() override {
    for (std::size_t i = 0; i < views.size(); ++i) {
      views[i]->SetFrame(geometry::Box2D::Init(0, kTop + kViewHeight * static_cast<double>(i), Bounds().Width(),
                                               kViewHeight));
    }
  }

 protected:
  void BuildContent() override { AddChildrenInOrder({views[0], views[1], views[2]}); }
};

using Param = std::tuple<int, bool>;

class ShapeViewScreens : private hosttests::ShippedResources,
                         public hosttests::PeerFixture,
                         public ::testing::WithParamInterface<Param> {
 protected:
  ShapeViewScreens() {
    const auto [width, dark] = GetParam();
    if (width >= 768) harness_.SetIdiom(platform::Idiom::Pad);
    harness_.SetScreenSize(platform::Size{static_cast<double>(width), 960}, platform::Insets{});
    harness_.ResizeWindow(width, 960);
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    engine::project::FigureThemeColors::Install(std::make_shared<symbols::CurrentThemeFigureColors>());
  }
  ~ShapeViewScreens() override { engine::project::FigureThemeColors::Install(nullptr); }

  [[nodiscard]] static std::string Name() {
    const auto [width, dark] = GetParam();
    return "shape-view-" + std::to_string(width) + (dark ? "-dark" : "-light");
  }
};

// The system's vector document of a drawing, keeping the pens of the lines drawn on it: the
// document writes a pen's colour and width, not its dashes.
class PenRecorder : public geometry::DrawingRecorder {
 public:
  using DrawingRecorder::DrawingRecorder;
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    if (pen && pen->DashStyle() == geometry::Pen::kDashed) dashed.push_back(*pen);
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  std::vector<geometry::Pen> dashed;
};

TEST_P(ShapeViewScreens, ShowTheShapesWithTheirDimensionsAndTheSelectedLabel) {
  const auto [width, dark] = GetParam();
  auto column = std::make_shared<ShapeColumn>();
  Show<platform::View>(column, {0, 0, static_cast<double>(width), 960});
  column->LayoutChildren();
  for (const auto& view : column->views) view->Refresh(nullptr);
  column->views[0]->SetSelectedItem(column->views[0]->DimensionItems().at(0));
  harness_.RunUntilIdle();

  fs::create_directories(ShotFolder());
  const std::string name = Name();
  const fs::path svg = ShotFolder() / (name + ".svg");
  harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(svg);
  std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree();

  // The I-shape drawn into the system's vector document.
  PenRecorder recorder(width, kViewHeight);
  column->views[0]->Draw(recorder);
  const std::string text = recorder.CreateRoot();
  // The extension lines: the control style's text colour with its alpha halved and truncated,
  // 0.5 wide, dashed on the half row inset.
  const geometry::ColorRgba ink = SectionShapeView::ControlStyle().Text.Main;
  const geometry::ColorRgba faint = ink.WithAlpha(static_cast<int>(ink.A * 0.5));
  EXPECT_NE(text.find("stroke:" + faint.ToCssText()), std::string::npos) << faint.ToCssText();
  // (The selected dimension's extension lines are drawn in the figure's emphasis colour.)
  const auto plain = std::find_if(recorder.dashed.begin(), recorder.dashed.end(),
                                  [&](const geometry::Pen& pen) { return pen.Color() == faint; });
  ASSERT_NE(plain, recorder.dashed.end());
  EXPECT_EQ(plain->Width(), 0.5);
  const auto inset = framework::Theme::HalfRowInset();
  ASSERT_TRUE(plain->DashPattern());
  EXPECT_EQ(*plain->DashPattern(), (std::vector<float>{inset[0], inset[1]}));
  // The selected label's fill is the theme's surface colour.
  const geometry::ColorRgba surface = symbols::AppTheme::Current()->SurfaceColor();
  EXPECT_NE(text.find("fill:" + surface.ToCssText()), std::string::npos) << surface.ToCssText();

  if ((width == 375 && !dark) || (width == 768 && dark)) {
    testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, "scripts/update-shape-view-goldens.sh");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShapeViewScreens,
                         ::testing::Combine(::testing::Values(375, 768), ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace ui::calculation
