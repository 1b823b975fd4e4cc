// The titled screen's header row as a user meets it: where the row sits below the platform's top
// inset on a phone and a pad, what its buttons do when tapped, and what hides when.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "platform/kit/Traits.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/screens/base/ScreenBaseFixture.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/base/TitledScreen.h"

namespace screenbasetests {
namespace {

using ui::screens::TitledScreen;

std::shared_ptr<TitledScreen> BuiltScreen() {
  auto screen = std::make_shared<TitledScreen>();
  screen->BuildHeader();
  screen->ApplyStyle();
  screen->AttachHandler();
  return screen;
}

void ExpectFrame(const ui::framework::Element& element, double x, double y, double w, double h) {
  const geometry::Box2D frame = element.Frame();
  EXPECT_DOUBLE_EQ(frame.X(), x);
  EXPECT_DOUBLE_EQ(frame.Y(), y);
  EXPECT_DOUBLE_EQ(frame.Width(), w);
  EXPECT_DOUBLE_EQ(frame.Height(), h);
}

struct RowCase {
  const char* source;
  bool pad;
  double width;
  double height;
  double rowTop;  // T + (H - T - 44) / 2, worked by hand
};

class TitledScreenRowTest : public ScreenBaseTest, public ::testing::WithParamInterface<RowCase> {
 protected:
  TitledScreenRowTest() : ScreenBaseTest(GetParam().pad) {}
};

TEST_P(TitledScreenRowTest, TheRowIsCentredBelowTheTopInsetWithTheTitleBetweenTheButtons) {
  const RowCase& c = GetParam();
  const auto screen = BuiltScreen();
  screen->SetTitle(std::string("Frame"));
  screen->SetShowRightButton(true);
  ShowAt(screen, c.width, c.height);
  screen->LayoutHeader();
  harness_.RunUntilIdle();

  ExpectFrame(*screen->LeftButton(), 5.0, c.rowTop, 44.0, 44.0);
  ExpectFrame(*screen->TitleView(), 49.0, c.rowTop + 6.6, c.width - 98.0, 44.0 - 13.2);
  ExpectFrame(*screen->RightButton(), c.width - 49.0, c.rowTop, 44.0, 44.0);
  EXPECT_EQ(screen->LeftButton()->Number(), std::optional<double>(0.5));
  EXPECT_FALSE(screen->TitleView()->Hidden());
  EXPECT_FALSE(screen->RightButton()->Hidden());
  EXPECT_DOUBLE_EQ(TitledScreen::ContentTop().X(), 0.0);
  EXPECT_DOUBLE_EQ(TitledScreen::ContentTop().Y(), (c.pad ? 24.0 : 47.0) + 52.0);
  // The view tree shows the same frames.
  const std::string tree = harness_.DumpTree();
  EXPECT_NE(tree.find("Frame"), std::string::npos) << tree;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, TitledScreenRowTest,
    ::testing::Values(RowCase{"phone 375 wide, inset 47, row right below it: 47", false, 375.0, 91.0, 47.0},
                      RowCase{"phone 375 wide, inset 47, 120 high: 47 + 29 / 2", false, 375.0, 120.0, 61.5},
                      RowCase{"pad 1024 wide, inset 24, 100 high: 24 + 32 / 2", true, 1024.0, 100.0, 40.0}),
    [](const ::testing::TestParamInfo<RowCase>& info) {
      return std::string(info.param.pad ? "Pad" : "Phone") + std::to_string(static_cast<int>(info.param.height));
    });

class TitledScreenTest : public ScreenBaseTest {};

TEST_F(TitledScreenTest, TheLeftButtonRunsTheLeftActionAndTheRightButtonItsTapUntilDetached) {
  const auto screen = BuiltScreen();
  screen->SetShowRightButton(true);
  ShowAt(screen, 375.0, 120.0);
  screen->LayoutHeader();
  harness_.RunUntilIdle();
  Tap(*screen->LeftButton());  // no action yet: nothing happens
  int left = 0;
  int right = 0;
  screen->SetLeftAction([&left] { ++left; });
  screen->RightButton()->SetTapAction([&right](ui::framework::Element&) { ++right; });
  Tap(*screen->LeftButton());
  Tap(*screen->RightButton());
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);

  screen->DetachHandler();
  Tap(*screen->LeftButton());
  EXPECT_EQ(left, 1);
}

TEST_F(TitledScreenTest, HiddenRightButtonEmptyTitleAndTheDefaultCaption) {
  auto screen = std::make_shared<TitledScreen>();
  screen->SetTitle(std::string("Stored before the header"));
  EXPECT_FALSE(screen->ShowRightButton());
  EXPECT_TRUE(screen->ShowLeftButton());
  EXPECT_THROW(screen->LayoutHeader(), services::NullReferenceError);
  screen->BuildHeader();
  EXPECT_EQ(screen->LeftButton()->Caption(), TitledScreen::kDefaultLeftCaption);
  ShowAt(screen, 375.0, 120.0);
  screen->LayoutHeader();
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->TitleView()->GetPeerValue(), std::optional<std::string>("Stored before the header"));
  EXPECT_TRUE(screen->RightButton()->Hidden());  // laid out but hidden
  ExpectFrame(*screen->RightButton(), 375.0 - 49.0, 61.5, 44.0, 44.0);

  screen->SetTitle(std::string());
  harness_.RunUntilIdle();
  EXPECT_TRUE(screen->TitleView()->Hidden());
  screen->SetShowLeftButton(false);
  EXPECT_FALSE(screen->LeftButton()->Hidden());  // the flag takes effect at the next layout
  screen->LayoutHeader();
  EXPECT_TRUE(screen->LeftButton()->Hidden());
  EXPECT_TRUE(screen->TitleView()->Hidden());

  // A caption given after the header was built waits for the next build.
  auto captioned = std::make_shared<TitledScreen>();
  captioned->SetLeftCaption(std::string("Close"));
  captioned->BuildHeader();
  EXPECT_EQ(captioned->LeftButton()->Caption(), "Close");
  captioned->SetLeftCaption(std::string("Other"));
  EXPECT_EQ(captioned->LeftButton()->Caption(), "Close");
}

// A screen made in the light style and switched to the dark one takes the dark style at its next
// style step: its header would otherwise keep the light backdrop and text colours over a dark
// page. A style its owner gave it stays, as the owner's own style step renews it.
TEST_F(TitledScreenTest, TheNextStyleStepAfterASwitchToTheDarkStyleTakesItUnlessTheOwnerGaveOne) {
  ui::ios::IosDisplayMetrics::SetFlag(static_cast<std::int32_t>(platform::InterfaceStyle::Light));
  const auto screen = BuiltScreen();
  const auto given = BuiltScreen();
  ui::framework::ControlStyle own = ui::framework::Theme::Current()->DefaultStyle();
  own.Background = geometry::ColorRgba{255, 10, 20, 30};
  given->SetStyle(own);
  const geometry::ColorRgba light = ui::framework::Theme::Current()->DefaultStyle().Background;
  ui::ios::IosDisplayMetrics::SetFlag(static_cast<std::int32_t>(platform::InterfaceStyle::Dark));
  const ui::framework::ControlStyle dark = ui::framework::Theme::Current()->DefaultStyle();
  ASSERT_NE(light, dark.Background) << "the two styles' backgrounds differ";

  screen->ApplyStyle();
  given->ApplyStyle();
  EXPECT_EQ(dark.Background, screen->Style().Background);
  EXPECT_EQ(dark.Normal.Main, screen->Style().Normal.Main);
  EXPECT_EQ(own.Background, given->Style().Background);
  ui::ios::IosDisplayMetrics::SetFlag(static_cast<std::int32_t>(platform::InterfaceStyle::Light));
}

}  // namespace
}  // namespace screenbasetests
