// Screenshots of the forwarding controls' native views on a phone page (a label, two text boxes,
// a text view, an editing search bar, page dots, all on a scroll view raised above the keyboard),
// and of the choice dialog as a sheet on the phone and as a popover on the pad. Each test writes
// its own files under build/screenshots/ui-ios/peers/ of the source tree, with tree dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/views/Keyboard.h"
#include "platform/kit/Screen.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/ChoiceControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/NativeIosLabel.h"
#include "ui/ios/host/NativeIosScrollView.h"
#include "ui/ios/host/NativeIosSearchBar.h"
#include "ui/ios/host/NativeIosTextBox.h"
#include "ui/ios/host/NativeIosTextView.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/ios/host/NativePageControl.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"
#include "util/styles/VisualStyle.h"

namespace hosttests {
namespace {

namespace fs = std::filesystem;
namespace fw = ui::framework;

// PROJECT_SOURCE_DIR names the source tree; without it the shots land under the directory the test
// program was started in.
fs::path ShotFolder() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  const fs::path source = root != nullptr ? fs::path(root) : fs::current_path();
  return source / "build" / "screenshots" / "ui-ios" / "peers";
}

// The fixture supplies what the tests share: a ready choice control, a writer for the three output
// files, and Place, which depends on scroller_ being set first. The page test fills scroller_ and
// stacks its controls in it, while the two choice tests call Show directly and leave it null.
class PeerScreenshotTest : public PeerFixture {
 protected:
  // A material choice showing "Steel S355" in the theme's title look.
  static std::shared_ptr<fw::ChoiceControl<int>> MaterialChoice() {
    const auto theme = fw::Theme::Current();
    auto control = std::make_shared<fw::ChoiceControl<int>>();
    util::VisualStyle normal;
    normal.Font = theme->TitleFont22();
    normal.TextColor = theme->AccentColor();
    control->SetNormalStyle(std::move(normal));
    // The leading number is the value a selection is made by: 355 picks the second row, and its
    // long text is what the control shows.
    control->SetItems({{235, "S235", "Steel S235"}, {355, "S355", "Steel S355"}, {460, "S460", "Steel S460"}});
    control->SetSelectedValue(355);
    control->EnableTap();
    return control;
  }

  // The name is the stem of all three files, so two tests using the same one would overwrite each
  // other's output.
  void Shoot(const std::string& name) {
    const auto folder = ShotFolder();
    harness_.ScreenshotPng(folder / (name + ".png"));
    harness_.ScreenshotSvg(folder / (name + ".svg"));
    std::ofstream(folder / (name + ".txt")) << harness_.DumpTree();
  }
  // A control placed inside the scroll view.
  template <class TView>
  std::shared_ptr<TView> Place(const std::shared_ptr<fw::Element>& element, platform::Rect frame) {
    // Show attaches the element and sets its frame on the page's view; the view is then handed to
    // the scroll view with that frame unchanged. The numbers carry over because the scroll view
    // sits at the page's origin. Without a scroll view the control stays on the page, and a peer
    // of another type than TView gives null.
    auto view = Show<TView>(element, frame);
    if (view && scroller_) scroller_->AddSubview(view);
    return view;
  }

  std::shared_ptr<ui::ios::NativeIosScrollView> scroller_;
};

TEST_F(PeerScreenshotTest, APhonePageWithTheTextAndScrollPeers) {
  const auto theme = fw::Theme::Current();
  const geometry::ColorRgba ink(255, 30, 30, 36);
  const geometry::ColorRgba hint(255, 142, 142, 147);

  const auto screen = std::make_shared<fw::PeerControlG>();
  screen->ForwardValue(true);
  screen->ForwardObject(numeric::DoubleVector::CreateXY(390, 1200));
  // This has to come before the first Place, which would otherwise leave its control on the page
  // itself.
  scroller_ = Show<ui::ios::NativeIosScrollView>(screen, {0, 0, 390, 844});
  ASSERT_NE(scroller_, nullptr);
  screen->SetBackgroundColor(fw::Theme::White());

  const auto label = std::make_shared<fw::PeerControlC>();
  label->ForwardObject("Member M1: IPE 300, S355");
  label->ForwardPair(ink);
  label->ForwardObjectB(theme->FontB14());
  Place<ui::ios::NativeIosLabel>(label, {16, 110, 358, 30});

  // This box stays empty so that the shot shows its hint; the next one gets typed text and
  // therefore a text colour too.
  const auto emptyBox = std::make_shared<fw::PeerControlE>();
  emptyBox->ForwardObjectB("Span length in m");
  emptyBox->ForwardPair(hint);
  emptyBox->ForwardInset(0, 0, 10, 10);
  emptyBox->SetBackgroundColor(theme->InputFieldColor());
  Place<ui::ios::NativeIosTextBox>(emptyBox, {16, 150, 358, 40});

  const auto typedBox = std::make_shared<fw::PeerControlE>();
  typedBox->ForwardObjectB("Load factor");
  typedBox->ForwardPair(hint);
  typedBox->ForwardColor(ink);
  typedBox->ForwardInset(0, 0, 10, 10);
  typedBox->SetBackgroundColor(theme->InputFieldColor());
  const auto typed = Place<ui::ios::NativeIosTextBox>(typedBox, {16, 200, 358, 40});

  const auto notes = std::make_shared<fw::PeerControlF>();
  notes->ForwardObjectC("Notes on the check");
  notes->ForwardPairB(hint);
  notes->ForwardInset(8, 8, 10, 10);
  Place<ui::ios::NativeIosTextView>(notes, {16, 250, 358, 100});

  const auto indicator = std::make_shared<fw::PageIndicatorControl>();
  const auto dots = Place<ui::ios::NativePageControl>(indicator, {147, 360, 96, 26});
  ASSERT_NE(dots, nullptr);
  // The dots are set on the native view directly, not through the control. Pages count from zero,
  // so page 1 of 4 marks the second dot.
  dots->SetPageCount(4);
  dots->SetCurrentPage(1);
  dots->SetDotColor(hint);
  dots->SetCurrentDotColor(theme->AccentColor());

  const auto search = std::make_shared<fw::PeerControlD>();
  search->ForwardTarget("Search sections");
  search->ForwardValueFor(hint);
  search->ForwardPairFor(ink);
  const auto bar = Place<ui::ios::NativeIosSearchBar>(search, {0, 400, 390, 56});
  ASSERT_NE(typed, nullptr);
  ASSERT_NE(bar, nullptr);

  // The order decides where the text goes: "1.35" is typed while the box has the focus, then the
  // tap moves editing to the search bar, which receives "HE". Ending in the bar is what leaves its
  // cancel button and the keyboard in the shot.
  typed->SetFirstResponder(true);
  harness_.TypeText("1.35");
  // The point is given in the bar's own coordinates and converted when the tap is made, so it hits
  // the bar even if the scroll view has moved its content.
  harness_.Tap(At(*bar, 100, 28));
  harness_.TypeText("HE");
  ASSERT_TRUE(bar->ShowsCancelButton());
  ASSERT_TRUE(platform::Keyboard::IsShown());
  // The scroll view reaches the bottom of the 844-point window, so an inset of 356 leaves the
  // upper 488 points clear. The search bar ends at 400 + 56 = 456 and stays above the keyboard.
  EXPECT_EQ(scroller_->ContentInset().bottom, 356);
  Shoot("text-and-scroll");
}

TEST_F(PeerScreenshotTest, TheChoiceSheetOnThePhone) {
  util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
  const auto control = MaterialChoice();
  const auto view = Show<ui::ios::NativeIosView>(control, {45, 300, 300, 44});
  ASSERT_NE(view, nullptr);
  // The middle of the 300 by 44 view.
  harness_.Tap(At(*view, 150, 22));
  harness_.RunUntilIdle();
  // Checked before the shot, so that a tap which opened nothing fails the test instead of saving a
  // picture of the bare page.
  ASSERT_NE(stack_->TopController()->PresentedController(), nullptr);
  Shoot("choice-sheet-phone");
}

TEST_F(PeerScreenshotTest, TheChoicePopoverOnThePad) {
  util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
  // The fixture's constructor has already booted the platform, so the change to a pad happens
  // afterwards, yet before the control is made and shown. Screen and window are sized separately
  // and must be given the same 1024 by 1366.
  harness_.SetIdiom(platform::Idiom::Pad);
  harness_.SetScreenSize({1024, 1366}, {24, 0, 20, 0});
  harness_.ResizeWindow(1024, 1366);
  const auto control = MaterialChoice();
  const auto view = Show<ui::ios::NativeIosView>(control, {100, 300, 300, 44});
  ASSERT_NE(view, nullptr);
  harness_.Tap(At(*view, 150, 22));
  harness_.RunUntilIdle();
  ASSERT_NE(stack_->TopController()->PresentedController(), nullptr);
  Shoot("choice-popover-pad");
}

}  // namespace
}  // namespace hosttests
