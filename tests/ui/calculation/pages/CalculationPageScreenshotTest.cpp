/*
 * Renders the calculation page at fixed sizes, styles and states and compares each render with its
 * stored golden. A PageShot row decides the display, the insets and the state; the page is opened,
 * the side column and the rotation are applied, the clock runs for a second, and only then is the
 * keypad opened. Shoot writes the files that ExpectGolden compares, so it has to come first, and
 * both must get the same name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/ui/calculation/pages/CalculationPageFixture.h"
#include "ui/calculation/sections/PageSectionController.h"

namespace calculationpagetest {
namespace {

struct PageShot {
  const char* name;
  double width;
  double height;
  bool dark;
  bool keypadOpen;
  bool sidePane;
  bool detail;
  // Turned to the other orientation after it was shown.
  bool rotate;
};

class CalculationPageShots : public CalculationPageFixture, public ::testing::WithParamInterface<PageShot> {};

TEST_P(CalculationPageShots, MatchTheReviewedGoldens) {
  const PageShot& c = GetParam();
  // One test on the width picks display and insets together: 1024 gets the tablet with 20 on top,
  // 375 the phone with 44 on top and 34 at the bottom.
  NewPage(c.width >= 768 ? TabletDisplay() : PhoneDisplay());
  Open(c.width, c.height, c.dark, platform::Insets{c.width >= 768 ? 20.0 : 44.0, 0, c.width >= 768 ? 0.0 : 34.0, 0});
  if (c.sidePane) page_->OpenShapeChoice();
  if (c.detail) page_->OnItemChosen(std::make_shared<const std::string>(ui::calculation::PageSectionKeys::Flexure));
  if (c.rotate) {
    // Width and height swap, so 375 x 812 becomes 812 x 375, and the top inset moves to both
    // sides.
    harness_.SetScreenSize(platform::Size{c.height, c.width}, platform::Insets{0, 44, 21, 44});
    harness_.ResizeWindow(c.height, c.width);
  }
  harness_.Advance(std::chrono::milliseconds(1000));
  if (c.keypadOpen) {
    Tap(*Body().ShapePanel()->SecondMomentRow());
    harness_.Advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(Controller().Keypad().IsOpen());
  }
  const std::string tree = Shoot(c.name);
  EXPECT_NE(tree.find("ui::calculation::MainCalculationScreen"), std::string::npos);
  EXPECT_NE(tree.find("ui::calculation::CalculationHeader"), std::string::npos);
  ExpectGolden(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CalculationPageShots,
    ::testing::Values(PageShot{"calculation-page-375-light", 375, 812, false, false, false, false, false},
                      PageShot{"calculation-page-375-light-keypad", 375, 812, false, true, false, false, false},
                      PageShot{"calculation-page-375-dark-keypad", 375, 812, true, true, false, false, false},
                      PageShot{"calculation-page-375-landscape", 375, 812, false, false, false, false, true},
                      PageShot{"calculation-page-1024-light-side", 1024, 768, false, false, true, false, false},
                      PageShot{"calculation-page-1024-dark-detail", 1024, 768, true, false, false, true, false},
                      PageShot{"calculation-page-1366-light-keypad", 1366, 1024, false, true, false, false, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest takes only letters, digits and underscores in a parameter name. The goldens
      // keep the hyphens.
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace calculationpagetest
