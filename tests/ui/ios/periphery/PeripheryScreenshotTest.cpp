// Screenshots of the platform layer's dialogs and the side menu as the user sees them, written
// with their SVG and tree dump to build/screenshots/ui-ios/periphery/ to be looked at: the alert
// box, the share sheet with the browser activity, the document picker, the export's options
// menu, and the side menu closed, half dragged and open. Each also checks what it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/kit/Color.h"
#include "platform/views/LabelView.h"
#include "platform/views/TextField.h"
#include "tests/ui/ios/periphery/PeripherySupport.h"
#include "ui/ios/periphery/AlertMessageBox.h"
#include "ui/ios/periphery/DocumentExport.h"
#include "ui/ios/periphery/DocumentTypes.h"
#include "ui/ios/periphery/OpenFileDialog.h"
#include "ui/ios/periphery/ShareSheet.h"
#include "ui/ios/periphery/SideMenuController.h"
#include "util/core/FrameworkOptions.h"

namespace {

using platform::ControllerHarness;

// Writes the key window as PNG, SVG and tree dump; answers the dump.
std::string Shoot(ControllerHarness& harness, const std::string& name) {
  // Layout and presentation work still pending would leave the three files showing different
  // moments, so the harness is run to idle once, before the first of them is written.
  harness.RunUntilIdle();
  const auto folder = peripherytest::ScreenshotFolder();
  harness.ScreenshotPng(folder / (name + ".png"));
  harness.ScreenshotSvg(folder / (name + ".svg"));
  const auto dump = harness.DumpTree();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement. The
  // checks read the returned string, not the file.
  std::ofstream(folder / (name + ".txt")) << dump;
  return dump;
}

bool Holds(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

// Each dialog has a block of its own. Locals go in reverse order, so the task and page end first,
// then the graphics service clears the theme, and the harness with its window goes last. Keep the
// harness as the first declaration in each block.
TEST(PeripheryScreenshots, Dialogs) {
  {
    ControllerHarness harness;
    peripherytest::Graphics graphics;
    peripherytest::Page page(harness);
    // The task is held in a variable so that it lives through the shot and the click that answers
    // the box.
    auto task = ui::ios::AlertMessageBox("Unsaved member", "Save", "Discard", "Cancel")
                    .Show(std::nullopt, "Beam B-17 has changes.");
    const auto dump = Shoot(harness, "alert");
    EXPECT_TRUE(Holds(dump, "Beam B-17 has changes.")) << dump;
    harness.ClickAlertButton(0);
  }
  {
    ControllerHarness harness;
    peripherytest::Graphics graphics;
    peripherytest::Page page(harness);
    ui::ios::ShareSheet::Present(page.stack, page.anchor, "Beam B-17", std::nullopt, "https://example.org/m/17",
                                 ui::ios::ShareDisplay{true, 3});
    const auto dump = Shoot(harness, "share-sheet");
    EXPECT_TRUE(Holds(dump, "Open in Browser")) << dump;
    // The icon shows as drawn, pointing up and to the right: in the icon's column of the sheet
    // the dark pixels right of its middle lie higher than those left of it.
    const auto shot = platform::Bitmap::FromPngFile(peripherytest::ScreenshotFolder() / "share-sheet.png");
    // Sums of the rows of dark pixels on each side of the icon's middle; divided by the counts
    // they give each side's mean height.
    double leftY = 0, rightY = 0;
    int left = 0, right = 0;
    // Only the lower half of the screen is scanned, where the sheet lies. The shot has 3 pixels to
    // a point, so the columns run from pixel 60 up to 180, which is points 20 to 60, and the
    // middle at 40 points is pixel 120.
    for (int y = shot->Height() / 2; y < shot->Height(); ++y) {
      for (int x = 20 * 3; x < 60 * 3; ++x) {
        const auto p = shot->PixelAt(x, y);
        // A pixel counts as ink when it is nearly opaque and no channel is above 80; the sheet's
        // light background and half-blended edges drop out.
        if (p.alpha < 200 || p.red > 80 || p.green > 80 || p.blue > 80) continue;
        if (x < 40 * 3) {
          leftY += y;
          ++left;
        } else {
          rightY += y;
          ++right;
        }
      }
    }
    // Both counts are divisors below. With a zero the mean would be no number and the comparison
    // would say nothing about the arrow.
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    // Rows count downwards, so the smaller mean is the higher side: ink around row 2000 on the
    // right and 2010 on the left passes.
    EXPECT_LT(rightY / right, leftY / left);
    harness.DismissActivitySheet();
  }
  {
    ControllerHarness harness;
    peripherytest::Graphics graphics;
    peripherytest::Page page(harness);
    auto task = ui::ios::NativeIosOpenFileDialog::Show(page.stack, {"tovmar", "json"}, ui::ios::ApplicationDocumentTypes());
    const auto dump = Shoot(harness, "picker");
    // The dialog is given the bare extension "json", while the dump has to show the type
    // identifier it was turned into.
    EXPECT_TRUE(Holds(dump, "public.json")) << dump;
    harness.CancelPicker();
    // The clock runs on after the cancel while the task and page still exist, so work due within
    // this second and a half is done before the block ends them.
    harness.Advance(std::chrono::milliseconds(1500));
  }
  {
    ControllerHarness harness;
    peripherytest::Graphics graphics;
    // Declared before the page and the task, so the folder and its XDG_CACHE_HOME setting outlast
    // both; the exported file is removed only after the menu is gone.
    peripherytest::ScratchFolder scratch;
    peripherytest::Page page(harness);
    const std::vector<std::uint8_t> bytes{'{', '}'};
    auto task = ui::ios::DocumentExport::PresentAsync(page.anchor, "Beam B-17", "tovmar", bytes,
                                                      ui::ios::ApplicationDocumentTypes());
    const auto dump = Shoot(harness, "options-menu");
    // Name and extension are passed separately, so this also checks that they are joined with a
    // single dot.
    EXPECT_TRUE(Holds(dump, "Beam B-17.tovmar")) << dump;
    harness.DismissOptionsMenu(false);
  }
}

// One controller is taken through the three states in turn, and each step starts from where the
// one before left the content.
TEST(PeripheryScreenshots, SideMenuClosedHalfDraggedAndOpen) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  // The options are shared by the whole process. They are set before the controller is made and
  // cleared on the last line so that later tests don't inherit them.
  util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
  auto menu = std::make_shared<platform::ViewController>();
  menu->GetView()->SetBackgroundColor(platform::Color{0.16, 0.2, 0.26, 1});
  // Rows of 44 points at a pitch of 52 leave gaps of 8: the labels start at 80, 132, 184 and 236.
  double y = 80;
  for (const char* item : {"Members", "Load cases", "Materials", "Settings"}) {
    auto label = std::make_shared<platform::LabelView>(platform::Rect{20, y, 240, 44});
    label->SetText(item);
    label->SetTextColor(platform::Color{1, 1, 1, 1});
    menu->GetView()->AddSubview(label);
    y += 52;
  }
  auto content = std::make_shared<platform::ViewController>();
  content->GetView()->SetBackgroundColor(platform::Color{0.97, 0.97, 0.98, 1});
  auto title = std::make_shared<platform::LabelView>(platform::Rect{20, 80, 350, 44});
  title->SetText("Beam B-17");
  content->GetView()->AddSubview(title);
  auto field = std::make_shared<platform::TextField>(platform::Rect{20, 140, 350, 40});
  content->GetView()->AddSubview(field);
  auto side = std::make_shared<ui::ios::SideMenuController>(menu);
  side->SetContentController(content);
  harness.ShowRootController(side);
  harness.Advance(std::chrono::milliseconds(500));
  // The point lies inside the field, which spans 20 to 370 across and 140 to 180 down, so the
  // field takes the focus. The last check needs it focused here, or it would pass without the menu
  // having done anything.
  harness.Tap({60, 160});
  harness.TypeText("IPE 300");

  Shoot(harness, "side-menu-closed");
  EXPECT_TRUE(menu->GetView()->IsHidden());
  const double mid = side->GetView()->Bounds().height / 2;
  harness.TouchDown({5, mid});
  // Ten moves of 14 points bring the finger from 5 to 145, a travel of 140, which is exactly half
  // of the menu's 280.
  for (int i = 1; i <= 10; ++i) {
    harness.Advance(std::chrono::milliseconds(30));
    harness.TouchMove({5 + 14.0 * i, mid});
  }
  Shoot(harness, "side-menu-half");
  EXPECT_FALSE(menu->GetView()->IsHidden());
  // The content can't be further along than the finger's 140 points, but it may trail it by
  // something less than 40.
  EXPECT_GT(side->ContentView()->Frame().x, 100);
  EXPECT_LE(side->ContentView()->Frame().x, 140);
  // The finger rests before it lifts, so the release has no speed and is decided by position.
  // Without the pause it could count as a flick to the right and open the menu.
  harness.Advance(std::chrono::milliseconds(300));
  harness.TouchUp({145, mid});
  harness.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(side->ContentView()->Frame().x, 0) << "140 is not past half the menu";
  side->Open();
  harness.Advance(std::chrono::milliseconds(500));
  Shoot(harness, "side-menu-open");
  EXPECT_EQ(side->ContentView()->Frame().x, 280);
  EXPECT_FALSE(field->IsFirstResponder());
  util::FrameworkOptions::SetCurrent(nullptr);
}

}  // namespace
