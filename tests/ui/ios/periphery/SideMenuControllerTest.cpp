// The side menu as the user drags it on the virtual clock: slow releases decided by position,
// flicks by direction, the drag kept within the menu's width, the content swapped whole, and the
// touches the menu leaves to others.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/Orientation.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Rect.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/views/GestureTracker.h"
#include "platform/views/TableCell.h"
#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "tests/ui/ios/periphery/PeripherySupport.h"
#include "ui/ios/periphery/SideMenuController.h"
#include "util/core/FrameworkOptions.h"

namespace {

using platform::ControllerHarness;
using platform::Point;
using ui::ios::SideMenuController;
using ui::ios::SideMenuSide;

// Holds one side menu over a fresh harness, with a menu and a content controller but not yet on
// screen. A test can therefore add views to the content or choose the side first, and then call
// Show. The menu is 280 points wide throughout.
class SideMenu : public ::testing::Test {
 protected:
  SideMenu() {
    util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
    menu_->SetTitle("Menu");
    content_->SetTitle("Content");
    controller_->SetContentController(content_);
  }
  ~SideMenu() override {
    // Some tests end just after Open or Close with the animation still under way. It is run out
    // here, while the members and the framework options still exist; clearing the options first
    // would leave it running without them.
    harness_.RunUntilIdle();
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  void Show(SideMenuSide side = SideMenuSide::Left) {
    // The side is set before the controller becomes the root, so the first layout already has the
    // menu on the right side of the content.
    controller_->SetSide(side);
    harness_.ShowRootController(controller_);
  }
  // The offset tells the state: 0 is closed, 280 is open with the menu on the left, and -280 is
  // open with it on the right.
  [[nodiscard]] double ContentX() const { return controller_->ContentView()->Frame().x; }
  [[nodiscard]] double MidY() const { return controller_->GetView()->Bounds().height / 2; }
  // A drag of `distance` points from x over `ms` milliseconds, released, animations run out.
  void Drag(double x, double distance, int ms) {
    // Distance and time together set the release speed: 12 points in 10 ms is 1200 points a
    // second, while 150 points in 1000 ms is only 150.
    harness_.Drag({x, MidY()}, {x + distance, MidY()}, 10, ms);
    harness_.Advance(std::chrono::milliseconds(500));
  }

  // Members are built in this order and destroyed in reverse, so the harness and the graphics
  // service are there before the first controller and go after the last.
  ControllerHarness harness_;
  peripherytest::Graphics graphics_;
  std::shared_ptr<platform::ViewController> menu_ = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::ViewController> content_ = std::make_shared<platform::ViewController>();
  // Its initialiser reads menu_, so it has to stay declared below it.
  std::shared_ptr<SideMenuController> controller_ = std::make_shared<SideMenuController>(menu_);
};

TEST_F(SideMenu, SlowEdgeDragsAreDecidedByPositionAndFlicksByDirection) {
  struct Case {
    const char* name;
    double startOpen;  // the content's x before the drag
    double from, distance;
    int ms;
    double expected;
  };
  // Slow drags are measured against half the width, 140: 100 falls back to closed, 150 opens, and
  // 280 - 80 = 200 stays open. The flicks end at 12 and 268, where position alone would give the
  // opposite result, so only their direction can explain what is expected.
  const Case cases[] = {
      {"slow 100 from the edge", 0, 5, 100, 1000, 0},
      {"slow 150 from the edge", 0, 5, 150, 1000, 280},
      {"right flick of 12 points", 0, 5, 12, 10, 280},
      {"left flick from 280 to 268", 280, 350, -12, 10, 0},
      {"slow left drag from 280 to 200", 280, 350, -80, 1000, 280},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row sets its own starting state, so the rows don't depend on how the one before ended;
    // the assertion below confirms it once the animation is over.
    if (c.startOpen != 0) {
      controller_->Open();
    } else {
      controller_->Close();
    }
    harness_.Advance(std::chrono::milliseconds(500));
    ASSERT_EQ(ContentX(), c.startOpen);
    Drag(c.from, c.distance, c.ms);
    EXPECT_EQ(ContentX(), c.expected);
    // The offset, the open flag and the menu view's visibility have to agree, so a closed menu is
    // also hidden and not merely covered.
    EXPECT_EQ(controller_->IsOpen(), c.expected != 0);
    EXPECT_EQ(menu_->GetView()->IsHidden(), c.expected == 0);
  }
}

// The content follows the finger but never past the menu's width or back over the edge.
TEST_F(SideMenu, DuringADragTheContentStaysWithinTheMenuWidth) {
  struct Case {
    const char* name;
    SideMenuSide side;
    double from, to;
    double low, high;
  };
  const Case cases[] = {
      {"left, dragged far right", SideMenuSide::Left, 5, 385, 0, 280},
      {"right, dragged far left", SideMenuSide::Right, 385, 5, -280, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's controller is never shown here. Each row builds its own harness and
    // controller, so that the side is chosen before the first display.
    ControllerHarness harness;
    peripherytest::Graphics graphics;
    util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
    auto menu = std::make_shared<platform::ViewController>();
    auto content = std::make_shared<platform::ViewController>();
    auto side = std::make_shared<SideMenuController>(menu);
    side->SetContentController(content);
    side->SetSide(c.side);
    harness.ShowRootController(side);
    // The opening gesture has to sit on the edge where the menu is, or the drag below would not
    // start it.
    EXPECT_EQ(side->EdgePanGesture()->Edges(),
              c.side == SideMenuSide::Left ? platform::RectEdge::Left : platform::RectEdge::Right);
    const double y = side->GetView()->Bounds().height / 2;
    std::vector<double> seen;
    harness.TouchDown({c.from, y});
    // Twenty moves of 19 points take the finger 380 points, 100 more than the menu is wide. From
    // the fifteenth move on, at 285, the content has to stop while the finger goes on.
    for (int i = 1; i <= 20; ++i) {
      harness.Advance(std::chrono::milliseconds(50));
      harness.TouchMove({c.from + (c.to - c.from) * i / 20.0, y});
      // Taken after every move, while the finger is still down; a look after the release would
      // miss an overshoot that the closing animation puts right.
      seen.push_back(side->ContentView()->Frame().x);
    }
    harness.TouchUp({c.to, y});
    harness.Advance(std::chrono::milliseconds(500));
    for (const double x : seen) {
      EXPECT_GE(x, c.low);
      EXPECT_LE(x, c.high);
    }
    // The last value before the release is the full width exactly, so the limit stops the content
    // at the menu's edge and not short of it. The line below checks that letting go leaves it
    // there.
    EXPECT_EQ(seen.back(), c.side == SideMenuSide::Left ? 280 : -280);
    EXPECT_EQ(side->ContentView()->Frame().x, c.side == SideMenuSide::Left ? 280 : -280);
  }
}

TEST_F(SideMenu, OpeningUsesTheBaseDelayEasingInAndClosingFifthOfASecond) {
  Show();
  // The record list may already hold animations from before, so the two new ones are found by
  // counting from its present length.
  const auto before = platform::ViewAnimation::Records().size();
  controller_->Open();
  // Called without advancing the clock: both animations must be recorded when they start, even
  // though the first has not finished.
  controller_->Close();
  const auto& records = platform::ViewAnimation::Records();
  ASSERT_EQ(records.size(), before + 2);
  EXPECT_DOUBLE_EQ(records[before].duration, 0.175);
  EXPECT_EQ(records[before].curve, platform::AnimationCurve::EaseIn);
  EXPECT_DOUBLE_EQ(records[before + 1].duration, 0.2);
  EXPECT_EQ(records[before + 1].curve, platform::AnimationCurve::EaseInOut);
}

// A new content replaces the old one whole (its view gone, no longer a child) and the menu
// closes; the same content again changes nothing.
TEST_F(SideMenu, ANewContentReplacesTheOldOneWholeAndClosesTheMenu) {
  Show();
  controller_->Open();
  harness_.Advance(std::chrono::milliseconds(500));
  const auto animations = platform::ViewAnimation::Records().size();
  controller_->SetContentController(content_);
  // An unchanged count shows that the repeated content returned without animating, so the menu
  // can't have closed and opened again unseen.
  EXPECT_EQ(platform::ViewAnimation::Records().size(), animations);
  EXPECT_TRUE(controller_->IsOpen());

  auto next = std::make_shared<platform::ViewController>();
  // Weak references, so that the test itself doesn't keep the old content alive. The fixture's
  // content_ is the one strong reference left to it, and it is dropped just before the checks.
  std::weak_ptr<platform::ViewController> old = content_;
  std::weak_ptr<platform::View> oldView = content_->GetView();
  controller_->SetContentController(next);
  // The closing animation is run out before ownership is checked, since one still running could
  // hold on to the old view.
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(controller_->CurrentContentController(), next);
  EXPECT_EQ(next->GetView()->Superview(), controller_->GetView());
  // The list must be exactly the new content: the old one has left it, and the menu's controller
  // is not counted among the children.
  EXPECT_EQ(controller_->Children(), (std::vector<std::shared_ptr<platform::ViewController>>{next}));
  EXPECT_EQ(ContentX(), 0);
  EXPECT_FALSE(controller_->IsOpen());
  content_.reset();
  EXPECT_TRUE(old.expired());
  EXPECT_TRUE(oldView.expired());
}

TEST_F(SideMenu, RotatesOnlyToItsOrientationAndAsksTheContentWhichAreSupported) {
  // Without a content there is nobody to ask, so every orientation is answered; once shown with
  // one, the content's own answer is passed on.
  auto empty = std::make_shared<SideMenuController>(menu_);
  EXPECT_EQ(empty->SupportedOrientations(), SideMenuController::kAllOrientations);
  Show();
  EXPECT_EQ(controller_->SupportedOrientations(), content_->SupportedOrientations());
  const auto now = controller_->InterfaceOrientation();
  EXPECT_TRUE(controller_->ShouldAutorotate(now));
  for (const auto other : {platform::Orientation::Portrait, platform::Orientation::LandscapeLeft,
                           platform::Orientation::LandscapeRight, platform::Orientation::PortraitUpsideDown}) {
    if (other != now) {
      EXPECT_FALSE(controller_->ShouldAutorotate(other));
    }
  }
}

// At the root the side menu keeps the interface in its orientation: the harness's turn of the
// device is refused and leaves sizes, frames and the menu's state as they were. The window may
// still change size (the desktop window does when its user turns it): the menu and the content
// then fill it again, and the content keeps its offset, open or closed, on either side.
TEST_F(SideMenu, AtTheRootItRefusesTurnsAndFollowsTheWindowsSize) {
  struct Case {
    const char* name;
    SideMenuSide side;
    bool open;
    double x;
  };
  const Case cases[] = {
      {"left, closed", SideMenuSide::Left, false, 0},
      {"left, open", SideMenuSide::Left, true, 280},
      {"right, open", SideMenuSide::Right, true, -280},
  };
  Show();
  const auto window = platform::Window::KeyWindow();
  const platform::Rect portrait = window->Bounds();
  ASSERT_LT(portrait.width, portrait.height);
  // The same window with its sides swapped. The assertion above makes sure that the two sizes
  // differ and that this one really is the wide one.
  const platform::Rect landscape{0, 0, portrait.height, portrait.width};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller is already on screen here. For the last row the menu is still open on the
    // left when the side changes, so the offset has to go from 280 to -280.
    controller_->SetSide(c.side);
    if (c.open) {
      controller_->Open();
    } else {
      controller_->Close();
    }
    harness_.Advance(std::chrono::milliseconds(500));
    ASSERT_EQ(ContentX(), c.x);

    // The turn is asked for and refused, so the screen, the frames and the open state are compared
    // with their values from before it.
    harness_.Rotate(platform::Orientation::LandscapeLeft);
    EXPECT_EQ(platform::CurrentInterfaceOrientation(), platform::Orientation::Portrait);
    EXPECT_EQ(platform::Screen::Main().Bounds(), portrait);
    EXPECT_EQ(controller_->GetView()->Frame(), portrait);
    EXPECT_EQ(controller_->ContentView()->Frame(), (platform::Rect{c.x, 0, portrait.width, portrait.height}));
    EXPECT_EQ(controller_->IsOpen(), c.open);

    // Portrait comes second, which also puts the window back to the size that the next row starts
    // from.
    for (const platform::Rect& size : {landscape, portrait}) {
      SCOPED_TRACE(size.width);
      window->SetFrame(size);
      harness_.RunUntilIdle();
      EXPECT_EQ(controller_->GetView()->Frame(), size);
      EXPECT_EQ(menu_->GetView()->Frame(), size);
      // The width and height follow the window while x stays as it was: an open menu keeps its 280
      // points and is not scaled with the wider window.
      EXPECT_EQ(controller_->ContentView()->Frame(), (platform::Rect{c.x, 0, size.width, size.height}));
      EXPECT_EQ(controller_->IsOpen(), c.open);
      EXPECT_EQ(menu_->GetView()->IsHidden(), !c.open);
    }
  }
}

TEST_F(SideMenu, OpeningEndsTextEntryInTheContent) {
  auto box = std::make_shared<platform::View>(platform::Rect{20, 100, 300, 60});
  auto field = std::make_shared<platform::TextField>(platform::Rect{10, 10, 200, 40});
  box->AddSubview(field);
  content_->GetView()->AddSubview(box);
  Show();
  // The field covers 30 to 230 across and 110 to 150 down in the content, being at (10, 10) inside
  // a box at (20, 100), so the tap lands in it.
  harness_.Tap({40, 130});
  ASSERT_TRUE(field->IsFirstResponder());
  harness_.TypeText("IPE 300");
  EXPECT_EQ(field->Text(), "IPE 300");
  controller_->Open();
  // Checked without advancing the clock: entry ends as Open is called, not when its animation is
  // over. The field is nested in a box, so ending it has to reach below the content's direct
  // subviews.
  EXPECT_FALSE(field->IsFirstResponder());
}

// Closed, a drag on the content opens nothing; open, the content drags back, except on a table
// row or a view marked to keep its drags.
TEST_F(SideMenu, ContentDragsOnlyWhileOpenAndNotOnRowsOrMarkedViews) {
  auto cell = std::make_shared<platform::TableCell>(platform::CellStyle::Default, "row");
  cell->SetFrame(platform::Rect{0, 600, 390, 44});
  auto marked = std::make_shared<platform::View>(platform::Rect{0, 700, 390, 44});
  // Only its class name sets this view apart from a plain one, so it is the name that makes the
  // menu leave its drags alone.
  marked->SetClassName("Slider-NO-SIDE-MENU-PAN");
  content_->GetView()->AddSubview(cell);
  content_->GetView()->AddSubview(marked);
  Show();
  // At 200 points the drag passes half the menu's width, so it would have opened the menu had it
  // started at the edge.
  Drag(200, 200, 1000);
  EXPECT_EQ(ContentX(), 0) << "closed: only the edge opens";
  controller_->Open();
  harness_.Advance(std::chrono::milliseconds(500));
  // The middles of the row, 600 to 644, and of the marked view, 700 to 744. With the content at
  // 280 the touch at x 330 falls 50 points inside either of them.
  for (const double y : {622.0, 722.0}) {
    harness_.Drag({330, y}, {50, y}, 10, 1000);
    harness_.Advance(std::chrono::milliseconds(500));
    EXPECT_EQ(ContentX(), 280) << "at y " << y;
  }
  // The same start and distance at mid-height, so the only difference from the two refused drags
  // is the view under the finger.
  Drag(330, -280, 1000);
  EXPECT_EQ(ContentX(), 0);
}

}  // namespace
