// The section browser (narrow on a phone, wide on a pad of a wide platform kind), the shape family
// picker and one family button as people see them, in light and dark style. The PNG and SVG
// screenshots and the view trees are written to build/screenshots/ui-screens-sections/ and compared
// with the reviewed goldens in tests/ui/screens/sections/goldens/
// (scripts/update-sections-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/sections/SectionsFixture.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/screens/sections/SectionBrowserScreen.h"
#include "ui/screens/sections/ShapeFamilyPicker.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "scripts/update-sections-goldens.sh";

fs::path SectionShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-sections"; }
fs::path SectionGoldenFolder() {
  return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "sections" / "goldens";
}

// (pad, dark)
class SectionScreenShots : public sectiontests::SectionScreenTest,
                           public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  // The page fills the window as the application's first page does: no navigation bar above it.
  SectionScreenShots() : SectionScreenTest(std::get<0>(GetParam())) {
    SetDark(std::get<1>(GetParam()));
    stack_->SetBarHidden(true, false);
  }

  [[nodiscard]] std::string Name(const std::string& stem) const {
    return stem + (std::get<0>(GetParam()) ? "-pad-" : "-phone-") + (std::get<1>(GetParam()) ? "dark" : "light");
  }
  // The window (or the view) to PNG, SVG and its view tree, then the comparison.
  void ShootAndCompare(const std::string& name, const platform::View* view = nullptr) {
#if defined(__SANITIZE_THREAD__)
    // The pictures are written and compared in the AddressSanitizer build only (see the picker's
    // screenshot test): under ThreadSanitizer the screens are still shown and laid out.
    (void)harness_.DumpTree(view);
    (void)name;
    return;
#endif
    fs::create_directories(SectionShotFolder());
    harness_.ScreenshotPng(SectionShotFolder() / (name + ".png"), view);
    harness_.ScreenshotSvg(SectionShotFolder() / (name + ".svg"), view);
    std::ofstream(SectionShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree(view);
    testsupport::ExpectScreenMatchesGoldens(SectionShotFolder(), SectionGoldenFolder(), name, kScript);
  }
};

// The browser on the first page: the I-sections searched for "HE" and sorted by height, the
// chosen property's value in every row.
TEST_P(SectionScreenShots, SectionBrowser) {
  const bool pad = std::get<0>(GetParam());
  if (pad) UseKind(util::PlatformKind::Web);
  auto screen = std::make_shared<SectionBrowserScreen>();
  auto settings = screen->State()->Settings();
  settings.SetSearchText(std::string("HE"));
  settings.SetSortKey(SectionBrowserScreen::kSortKeyA);
  settings.SetChosenProperty(SectionBrowserState::kDefaultChosenProperty);
  screen->State()->SetSettings(settings);
  const auto bounds = window_->Bounds();
  ASSERT_NE(Show<platform::View>(screen, {0, 0, bounds.width, bounds.height}), nullptr);
  screen->Refresh();
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->WideLayout(), pad);
  ShootAndCompare(Name("section-browser"));
}

TEST_P(SectionScreenShots, ShapeFamilyPicker) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the picker is shot on the phone";
  auto picker = std::make_shared<ShapeFamilyPickerScreen>();
  const auto bounds = window_->Bounds();
  ASSERT_NE(Show<platform::View>(picker, {0, 0, bounds.width, bounds.height}), nullptr);
  picker->List()->SetSelectedFamily(ShapeFamilyCatalog::Current()->Families.at(1));
  picker->List()->ShowAll();
  harness_.RunUntilIdle();
  ShootAndCompare(Name("family-picker"));
}

TEST_P(SectionScreenShots, FamilyButtonWithBadge) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the button is shot on the phone";
  const auto family = ShapeFamilyCatalog::Current()->Families.front();
  auto button = std::make_shared<FamilyFigureButton>(family, framework::Theme::Current()->DefaultStyle());
  button->SetBadgeText("42");
  const auto view = Show<platform::View>(button, {20, 200, 88, 88});
  ASSERT_NE(view, nullptr);
  harness_.RunUntilIdle();
  // The page around it: the button draws no background of its own.
  ShootAndCompare(Name("family-button"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SectionScreenShots,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "Pad" : "Phone") +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace ui::screens
