// The page actions menu as a user meets it: opened through the page navigation
// on the window, its rows stacked and themed, a tap on a row handing its
// identifier to the opener once and closing the menu; the screenshots of the
// menu on a phone, light and dark.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/designpages/PageActionsMenu.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "scripts/update-design-pages-goldens.sh";

fs::path ShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-designpages"; }
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "designpages" / "goldens"; }

platform::Harness::Options ProfileWithSides(double side) {
  platform::Harness::Options options;
  options.profile = platform::ScreenProfile::Phone();
  options.profile.safeArea.left = side;
  options.profile.safeArea.right = side;
  return options;
}

class MenuTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  explicit MenuTest(double side = 0.0) : PeerFixture(ProfileWithSides(side)) {
    hosttests::LoadShippedTexts();
    stack_->SetBarHidden(true, false);
    PageActionsPage::Register();
  }
  ~MenuTest() override { framework::PageNavigation::Register<PageActionsArgument>({}); }

  std::shared_ptr<PageActionsPage> Open() {
    PageActionsArgument argument;
    argument.Chosen = [this](const std::string& id) { chosen_.push_back(id); };
    auto page = std::dynamic_pointer_cast<PageActionsPage>(framework::PageNavigation::Open(argument));
    harness_.Advance(std::chrono::milliseconds(1000));
    harness_.RunUntilIdle();
    return page;
  }

  std::vector<std::string> chosen_;
};

// Row order, heights and gaps: the header (47 + 52 on the phone) and the first
// row are each followed by 15 points; the other rows touch.
TEST_F(MenuTest, RowsStackUnderTheHeaderWithTheirGlyphsAndLabels) {
  const auto page = Open();
  ASSERT_NE(page, nullptr);
  const auto& screen = page->View();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Header()->Frame(), geometry::Box2D::Init(0, 0, 390, 99));
  struct Expected {
    double top;
    const char* glyph;
    const char* label;
  };
  const Expected rows[] = {{114, "More", "Display settings"},
                           {184, "Copy", "Duplicate the design"},
                           {239, "Export", "Share as a file"},
                           {294, "Upload", "Upload the design"}};
  const auto shown = screen->Rows();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i]->Frame(), geometry::Box2D::Init(0, rows[i].top, 390, 55));
    EXPECT_EQ(shown[i]->LeadingText(), rows[i].glyph);
    EXPECT_EQ(shown[i]->Caption(), rows[i].label);
  }
}

// Each row's tap reaches the opener with its own identifier, once, and the menu
// goes; a second tap on the row while the menu is closing hands nothing more
// over.
TEST_F(MenuTest, EachRowHandsItsIdentifierOnceAndClosesTheMenu) {
  const std::string expected[] = {std::string(PageActionIds::kSettings), std::string(PageActionIds::kDuplicate),
                                  std::string(PageActionIds::kShare), std::string(PageActionIds::kUpload)};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    chosen_.clear();
    const std::size_t pagesBefore = stack_->Controllers().size();
    const auto page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(stack_->Controllers().size(), pagesBefore + 1);
    const auto row = page->View()->Rows()[i];
    Tap(*row);
    page->View()->ChooseAction1();
    harness_.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(chosen_, std::vector<std::string>{expected[i]});
    EXPECT_EQ(stack_->Controllers().size(), pagesBefore);
  }
}

TEST_F(MenuTest, TheHeadersBackButtonClosesTheMenuWithoutAChoice) {
  const std::size_t pagesBefore = stack_->Controllers().size();
  const auto page = Open();
  ASSERT_NE(page, nullptr);
  Tap(*page->View()->Header()->LeftButton());
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_TRUE(chosen_.empty());
  EXPECT_EQ(stack_->Controllers().size(), pagesBefore);
}

// Once the page is detached the screen reaches it no more: a choice then has no
// receiver.
TEST_F(MenuTest, ADetachedMenuHasNoReceiver) {
  const auto page = Open();
  ASSERT_NE(page, nullptr);
  const auto screen = page->View();
  page->OnDetach();
  EXPECT_FALSE(screen->ActionChosen());
  EXPECT_THROW(screen->ChooseAction2(), services::NullReferenceError);
  EXPECT_TRUE(chosen_.empty());
}

class SideInsetMenuTest : public MenuTest {
 protected:
  SideInsetMenuTest() : MenuTest(44.0) {}
};

TEST_F(SideInsetMenuTest, RowsKeepClearOfTheSideInsetsButStartAtTheTop) {
  const auto page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->View()->Header()->Frame(), geometry::Box2D::Init(44, 0, 302, 99));
  EXPECT_EQ(page->View()->Rows()[0]->Frame(), geometry::Box2D::Init(44, 114, 302, 55));
}

class MenuShots : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuShots, Phone) {
  const bool dark = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  ASSERT_NE(Open(), nullptr);
  const std::string name = std::string("page-actions-phone-") + (dark ? "dark" : "light");
  fs::create_directories(ShotFolder());
  harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"));
  std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, kScript);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuShots, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace ui::screens
