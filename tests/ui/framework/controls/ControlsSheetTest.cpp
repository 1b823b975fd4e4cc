// The controls sheet that people look at: labelled controls normal and pressed, padded bars with
// side texts and with a mark, the outlined and boxed controls and an image element, in the
// application theme's light style (left) and dark style (right). Written under the build folder
// (screenshots/ui-framework/controls.svg) and compared with the reviewed golden
// tests/ui/framework/controls/goldens/controls.svg; scripts/update-controls-golden.sh copies the
// sheet over the golden, to be looked at and reviewed as a diff before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "tests/ui/framework/controls/ControlFakes.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "ui/framework/controls/ImageElement.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/controls/ShapedLabeledControls.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace controltests {
namespace {

using namespace ui::framework;

constexpr double kColumnWidth = 380.0;
constexpr double kSheetHeight = 560.0;

class ControlsSheet : public ControlTest {
 protected:
  // Draws the control at (x, y) of the sheet, normal, and pressed when asked; returns the
  // recorder's elements it added.
  std::vector<std::string> Place(geometry::DrawingRecorder& sheet, const std::shared_ptr<Element>& control, double x,
                                 double y, double width, double height, bool pressed) {
    Attach(control);
    SetBox(*control, 0.0, 0.0, width, height);
    if (pressed) control->OnPressChanged(true);
    const std::size_t before = sheet.Elements().size();
    sheet.SaveState();
    sheet.Translate(x, y);
    control->Render(sheet);
    sheet.RestoreState();
    return {sheet.Elements().begin() + static_cast<std::ptrdiff_t>(before), sheet.Elements().end()};
  }

  // One column of the sheet in the current theme; checks that every pressed look differs.
  void DrawColumn(geometry::DrawingRecorder& sheet, double left, const char* title) {
    const auto theme = Theme::Current();
    const ControlStyle style = theme->DefaultStyle();
    const geometry::SolidBrush page(style.Background);
    sheet.FillRectangle(&page, left, 0.0, kColumnWidth, kSheetHeight);
    const geometry::SolidBrush ink(style.Text.Main);
    sheet.DrawText(title, theme->Font14(), &ink, left + 10.0, 24.0);

    const auto pair = [&](const std::function<std::shared_ptr<Element>()>& make, double y, double width,
                          double height) {
      const auto normal = Place(sheet, make(), left + 10.0, y, width, height, false);
      const auto pressed = Place(sheet, make(), left + 20.0 + width, y, width, height, true);
      EXPECT_NE(normal, pressed) << "row at " << y;
    };
    pair([&] { return LabeledControl::Create("Apply", style, std::nullopt); }, 40.0, 170.0, 44.0);
    pair([] { return LabeledControl::CreateDefault("Title"); }, 94.0, 170.0, 44.0);

    const auto bar = [&theme](bool withMark) {
      auto control = std::make_shared<PaddedStyledControl>();
      util::VisualStyle look = control->NormalStyle();
      look.Pen = theme->AccentStroke1();
      look.CornerRadius = 8.0;
      control->SetNormalStyle(look);
      control->SetCaption(withMark ? "Self weight" : "Member W8X10");
      control->SetCenterCaption(!withMark);
      if (withMark) {
        control->SetMark([accent = theme->AccentColor()](geometry::IDrawingTarget& target, const geometry::Box2D& box) {
          const geometry::SolidBrush fill(accent);
          geometry::DrawingTargetExtensions::DrawBoxVariant3(target, &fill, box);
        });
        control->SetFixedMarkSize(true);
        control->SetMarkSize(15.0);
      } else {
        control->SetLeadingText("<");
        control->SetTrailingText(">");
      }
      return control;
    };
    for (const bool withMark : {false, true}) {
      const double y = withMark ? 260.0 : 148.0;
      const auto normal = Place(sheet, bar(withMark), left + 10.0, y, 360.0, 44.0, false);
      const auto pressed = Place(sheet, bar(withMark), left + 10.0, y + 54.0, 360.0, 44.0, true);
      EXPECT_NE(normal, pressed);
    }

    const auto outlined = [&] {
      auto control = std::make_shared<OutlinedLabeledControl>();
      control->ApplyTheme(style, {.AsButton = true});
      util::VisualStyle look = control->NormalStyle();
      look.Pen = theme->AccentStroke2();
      control->SetNormalStyle(look);
      control->SetText("OK");
      return control;
    };
    const auto boxed = [&] {
      auto control = std::make_shared<BoxLabeledControl>();
      control->ApplyTheme(style, {.Selected = true});
      control->SetCornerRadiusFactor(0.5);
      control->SetText("On");
      return control;
    };
    pair(outlined, 372.0, 80.0, 40.0);
    const auto boxNormal = Place(sheet, boxed(), left + 200.0, 372.0, 80.0, 40.0, false);
    const auto boxPressed = Place(sheet, boxed(), left + 290.0, 372.0, 80.0, 40.0, true);
    EXPECT_NE(boxNormal, boxPressed);

    // The recorder leaves images out of its document; the frame of the image element is outlined.
    const auto image = std::make_shared<ImageElement>();
    image->SetImage(std::make_shared<geometry::NativeImage>(200, 100, 2.0));
    Place(sheet, image, left + 10.0, 430.0, 120.0, 80.0, false);
    sheet.DrawRectangle(theme->AccentStroke1().get(), left + 10.0, 430.0, 120.0, 80.0);
  }
};

TEST_F(ControlsSheet, DrawsEveryControlNormalAndPressedInLightAndDarkStyle) {
  geometry::DrawingRecorder sheet(2.0 * kColumnWidth, kSheetHeight);
  for (const bool dark : {false, true}) {
    auto theme = std::make_shared<ui::symbols::AppTheme>(
        std::make_shared<testsupport::FakeDisplayEnvironment>(dark, DisplayEnvironment::kPhone));
    Theme::SetCurrent(theme);
    DrawColumn(sheet, dark ? kColumnWidth : 0.0, dark ? "Dark style" : "Light style");
  }
  const char* build = std::getenv("PROJECT_BINARY_DIR");
  const std::filesystem::path folder =
      (build != nullptr && *build != '\0' ? std::filesystem::path(build) : std::filesystem::current_path()) /
      "screenshots" / "ui-framework";
  std::filesystem::create_directories(folder);
  const std::string drawn = sheet.CreateRoot();
  std::ofstream(folder / "controls.svg", std::ios::binary) << drawn;

  // The SVG text is compared whole: its numbers are rounded and it holds no images.
  const char* source = std::getenv("PROJECT_SOURCE_DIR");
  const std::filesystem::path golden = std::filesystem::path(source != nullptr ? source : ".") / "tests" / "ui" /
                                       "framework" / "controls" / "goldens" / "controls.svg";
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "no golden " << golden << " (scripts/update-controls-golden.sh makes it)";
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(expected, drawn) << "see " << (folder / "controls.svg") << " (scripts/update-controls-golden.sh)";
}

}  // namespace
}  // namespace controltests
