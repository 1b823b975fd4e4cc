/*
 * Compares renders of the controller page, and of the design code choice panel on a small page of
 * its own, with stored goldens in light and dark. Both suites use the same fixture, set the style
 * before the page is pushed, run the clock for a second after the last tap and then call Shoot
 * before ExpectGolden, which compares the files written under that name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/ui/calculation/pages/ControllerPageFixture.h"
#include "ui/calculation/pages/DesignCodeChoicePanel.h"

namespace controllerpagetest {
namespace {

struct ShotCase {
  const char* name;
  double width;
  double height;
  bool dark;
  bool keypadOpen;
};

class ControllerPageShots : public ControllerPageFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ControllerPageShots, MatchTheReviewedGoldens) {
  const ShotCase& c = GetParam();
  NewPage(Services());
  Open(c.width, c.height, c.dark);
  if (c.keypadOpen) {
    Tap(*Body().ShapePanel()->SecondMomentRow());
    harness_.Advance(std::chrono::milliseconds(1000));
    // Stops the test before the picture is taken, so a tap that opened no keypad is reported as
    // that and not as a difference between images.
    ASSERT_TRUE(page_->Controller().Keypad().IsOpen());
  }
  const std::string tree = Shoot(c.name);
  EXPECT_NE(tree.find("ui::calculation::MemberInputView"), std::string::npos);
  ExpectGolden(c.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ControllerPageShots,
                         ::testing::Values(ShotCase{"controller-page-375-light", 375, 812, false, false},
                                           ShotCase{"controller-page-375-light-keypad", 375, 812, false, true},
                                           ShotCase{"controller-page-375-dark", 375, 812, true, false},
                                           ShotCase{"controller-page-375-dark-keypad", 375, 812, true, true},
                                           ShotCase{"controller-page-1024-light", 1024, 768, false, false},
                                           ShotCase{"controller-page-1024-dark", 1024, 768, true, false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names may not hold hyphens, so controller-page-375-dark becomes
                           // controller_page_375_dark; the files keep the name from the table.
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// The choice panel on a page of its own, the strength-design code selected.
class ChoicePanelContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::shared_ptr<ui::calculation::DesignCodeChoicePanel> panel =
      std::make_shared<ui::calculation::DesignCodeChoicePanel>();

 protected:
  void BuildContent() override { AddChildrenInOrder({panel}); }
  void LayoutChildren() override {
    const double width = Bounds().Width();
    // The panel starts 60 below the top and is as high as it measures itself for the full width.
    panel->SetFrame(geometry::Box2D::Init(0, 60, width, panel->MeasureHeight(width)));
  }
};

class ChoicePanelPage : public ui::framework::PageBase {
 public:
  // The member below is initialised before this body runs, so the content already exists here.
  ChoicePanelPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  std::shared_ptr<ChoicePanelContent> content = std::make_shared<ChoicePanelContent>();
};

class ChoicePanelShots : public ControllerPageFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoicePanelShots, MatchTheReviewedGoldens) {
  const bool dark = GetParam();
  // The page here is not the fixture's page_, so Open cannot be used; the style is set on the
  // harness and on the metrics just as Open does it.
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  const auto page = std::make_shared<ChoicePanelPage>();
  keypadpage::PushAt(harness_, Host(), page, 375, 400);
  page->content->panel->SetChanged([] {});
  Tap(*page->content->panel->StrengthDesignChoice());
  harness_.Advance(std::chrono::milliseconds(1000));
  const std::string name = std::string("code-choice-375-") + (dark ? "dark" : "light");
  Shoot(name);
  ExpectGolden(name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChoicePanelShots, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });

}  // namespace
}  // namespace controllerpagetest
