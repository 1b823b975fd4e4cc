// The display settings as people see them, in light and dark style: the whole panel of the
// application's settings (every section, the about block last) on a phone and on a pad, the
// design's page as it opens on the window, and the about block alone with the pinned run id. The
// PNG and SVG screenshots and the view trees are written to build/screenshots/ui-screens-settings/
// and compared with the reviewed goldens in tests/ui/screens/settings/goldens/
// (scripts/update-settings-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "numeric/UnitTables.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/settings/DisplaySettingsPage.h"
#include "ui/screens/settings/DisplaySettingsScreen.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "scripts/update-settings-goldens.sh";

fs::path SettingsShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-settings"; }
fs::path SettingsGoldenFolder() {
  return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "settings" / "goldens";
}

// (pad, dark)
class SettingsScreenShots : public settingstests::SettingsTest,
                            public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  SettingsScreenShots() : SettingsTest(std::get<0>(GetParam())) {
    SetDark(std::get<1>(GetParam()));
    stack_->SetBarHidden(true, false);
    DisplaySettingsPage::Register();
  }
  ~SettingsScreenShots() override { framework::PageNavigation::Register<DisplaySettingsArgument>({}); }

  [[nodiscard]] std::string Name(const std::string& stem) const {
    return stem + (std::get<0>(GetParam()) ? "-pad-" : "-phone-") + (std::get<1>(GetParam()) ? "dark" : "light");
  }
  void ShootAndCompare(const std::string& name, const platform::View* view = nullptr) {
    fs::create_directories(SettingsShotFolder());
    harness_.ScreenshotPng(SettingsShotFolder() / (name + ".png"), view);
    harness_.ScreenshotSvg(SettingsShotFolder() / (name + ".svg"), view);
    std::ofstream(SettingsShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree(view);
    testsupport::ExpectScreenMatchesGoldens(SettingsShotFolder(), SettingsGoldenFolder(), name, kScript);
  }
};

// The whole panel: the screen as tall as its header and the panel's sections, on the
// application's settings with a few choices made.
TEST_P(SettingsScreenShots, WholePanel) {
  auto screen = std::make_shared<DisplaySettingsScreen>();
  screen->SetTitle("Settings");
  screen->SetShowOptionalSection(true);
  const double width = window_->Bounds().width;
  ASSERT_NE(Show<platform::View>(screen, {0, 0, width, 400}), nullptr);
  const auto& panel = screen->Panel();
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit("Length", *numeric::UnitTables::FindByText("ft"));
  panel->LoadValues({units, std::string(NumberFormatSection::kRightFormatText), 5, true});
  panel->RefreshSections();
  const double height = DisplaySettingsScreen::HeaderHeight() +
                        framework::StackLayout::Measure(*panel, width, DisplaySettingsPanel::kGap);
  const auto view = std::dynamic_pointer_cast<platform::View>(screen->NativePeer());
  view->platform::View::SetFrame({0, 0, width, height});
  harness_.RunUntilIdle();
  ShootAndCompare(Name("settings-panel"), view.get());
}

// The design's page on the window, as it opens.
TEST_P(SettingsScreenShots, DesignPage) {
  const std::string id = StoreDesign();
  (void)framework::PageNavigation::Open(DisplaySettingsArgument{key_, "DesignDocument", id});
  // The push's transition ends before the page takes touches and is shot.
  harness_.Advance(std::chrono::milliseconds(1000));
  ShootAndCompare(Name("settings-design-page"));
}

TEST_P(SettingsScreenShots, AboutBlock) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the about block is shot on the phone";
  auto about = std::make_shared<AboutSection>();
  about->SetStyle(framework::Theme::Current()->DefaultStyle());
  const auto view = Show<platform::View>(about, {0, 200, window_->Bounds().width, AboutSection::kHeight});
  ASSERT_NE(view, nullptr);
  // The block draws no background of its own: the panel's, as on the screen.
  about->SetBackgroundColor(symbols::AppTheme::Current()->SecondaryBackground());
  harness_.RunUntilIdle();
  ShootAndCompare(Name("settings-about"), view.get());
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreenShots, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "Pad" : "Phone") +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace ui::screens
