// The controller harness: rotation, the left bar button, shakes and key presses.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controllers/AlertBox.h"
#include "platform/controllers/BarButton.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/kit/Screen.h"
#include "platform/views/View.h"
#include "tests/platform/controllers/DialogSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::Orientation;
using platform::Rect;
using Log = std::vector<std::string>;

// Shows a controller stack in the harness's window, turns, taps, shakes or types, and checks what
// reaches the controllers. The helper controllers and views write their callbacks to a Log that
// the test owns and they hold by reference, so comparing one vector checks both which callbacks
// came and in what order. Set-up writes to the same Log, so it is cleared before the step that a
// test looks at.
std::string SizeText(Rect r) { return std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)); }

class LayoutLogView : public platform::View {
 public:
  explicit LayoutLogView(Log& log) : log_(log) {}
  // Written only on a layout pass, so a turn that keeps the size leaves no line: upside down stays
  // 390 by 844 and its expected log has no "layout".
  void LayoutSubviews() override { log_.push_back("layout " + SizeText(Bounds())); }

 private:
  Log& log_;
};

class RotatingController : public platform::ViewController {
 public:
  explicit RotatingController(Log& log) : log_(log) {}
  void WillRotate(Orientation to, double seconds) override {
    // std::to_string writes six decimals, so 0.3 becomes "0.300000" and its first three characters
    // "0.3". A duration of ten seconds or more would lose its decimals.
    log_.push_back("will-rotate " + std::to_string(static_cast<int>(to)) + " " + std::to_string(seconds).substr(0, 3));
  }
  void DidRotate(Orientation previous) override { log_.push_back("did-rotate " + std::to_string(static_cast<int>(previous))); }

 protected:
  void LoadView() override { SetView(std::make_shared<LayoutLogView>(log_)); }

 private:
  Log& log_;
};

// The harness asks the root controller, so the mask sits on the stack and not on the page pushed
// into it.
class MaskedStack : public platform::NavigationStack {
 public:
  explicit MaskedStack(std::uint32_t mask) : mask_(mask) {}
  [[nodiscard]] std::uint32_t SupportedOrientations() const override { return mask_; }

 private:
  std::uint32_t mask_;
};

TEST(ControllerHarness, RotationAsksTheRootControllerAndTurnsTheScreen) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    Orientation to;
    Log expected;
    Rect screen;
  };
  // An empty expected log stands for a refused turn, and the last check in the loop relies on
  // that. The digits are enum values: "did-rotate" gets the orientation left behind, which is 1 in
  // both turns because the screen starts in portrait.
  const Case cases[] = {
      {"portrait only stays", platform::orientation_mask::kPortrait, Orientation::LandscapeLeft, {}, {0, 0, 390, 844}},
      {"all four turn", platform::orientation_mask::kAll, Orientation::LandscapeRight,
       // The bar (44 points, no top inset in landscape) leaves 390 - 44 for the content.
       {"will-rotate 3 0.3", "layout 844x346", "did-rotate 1"}, {0, 0, 844, 390}},
      {"upside down keeps the axes", platform::orientation_mask::kAll, Orientation::PortraitUpsideDown,
       {"will-rotate 2 0.3", "did-rotate 1"}, {0, 0, 390, 844}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ControllerHarness harness;
    Log log;
    auto stack = std::make_shared<MaskedStack>(c.mask);
    stack->Push(std::make_shared<RotatingController>(log), false);
    auto window = harness.ShowRootController(stack);
    // Drops whatever showing the stack has logged, so that only lines caused by the turn are
    // compared.
    log.clear();
    harness.Rotate(c.to);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(platform::Screen::Main().Bounds(), c.screen);
    EXPECT_EQ(window->Frame(), c.screen);
    EXPECT_EQ(platform::CurrentInterfaceOrientation(), c.expected.empty() ? Orientation::Portrait : c.to);
  }
}

TEST(ControllerHarness, TapsTheLeftBarButtonEvenWithTheBarHidden) {
  platform::ControllerHarness harness;
  auto stack = std::make_shared<platform::NavigationStack>();
  auto page = std::make_shared<platform::ViewController>();
  page->SetTitle("Members");
  stack->Push(page, false);
  harness.ShowRootController(stack);
  // With no button the tap must fail and name the page; a tap that quietly did nothing would let a
  // test believe it had gone back.
  testsupport::ExpectFailure<std::logic_error>(
      [&] { harness.TapLeftBarButton(); },
      "ControllerHarness::TapLeftBarButton: the visible controller \"Members\" has no left bar button");

  int presses = 0;
  page->GetNavigationItem().SetLeftBarButton(std::make_shared<platform::BarButton>(
      "Back", platform::BarButtonStyle::Bordered, [&](platform::BarButton&) { ++presses; }));
  stack->SetBarHidden(true, false);
  harness.TapLeftBarButton();
  EXPECT_EQ(presses, 1);
}

// Takes the first responder when it appears, as a page that wants keys and shakes does.
class KeyController : public platform::ViewController {
 public:
  KeyController(std::string title, Log& log) : log_(log) { SetTitle(std::move(title)); }
  [[nodiscard]] bool CanBecomeFirstResponder() const override { return true; }
  // Claims the focus on appearing, not on creation, so a page uncovered by a pop takes it back
  // without being asked.
  void ViewDidAppear(bool) override { BecomeFirstResponder(); }
  bool ResignFirstResponder() override {
    // The line is written before the base class answers, so it records that the controller was
    // asked to resign, not that it did.
    log_.push_back("resign " + Title());
    return ViewController::ResignFirstResponder();
  }
  void MotionEnded(platform::MotionSubtype subtype) override {
    log_.push_back("motion " + std::to_string(static_cast<int>(subtype)) + " " + Title());
  }
  void PressesBegan(const platform::PressSet& presses) override {
    // Only the first press is written, and front() needs a set that is not empty.
    log_.push_back("keys " + presses.front().Key.Characters + " " + Title());
  }

 private:
  Log& log_;
};

// Accepts the focus but handles neither motions nor presses, so these go on to the controller
// whose view contains it.
class FocusView : public platform::View {
 public:
  [[nodiscard]] bool CanBecomeFirstResponder() const override { return true; }
};

TEST(ControllerHarness, ShakesAndKeysTravelFromTheFirstResponderToItsController) {
  platform::ControllerHarness harness;
  Log log;
  auto stack = std::make_shared<platform::NavigationStack>();
  auto list = std::make_shared<KeyController>("List", log);
  auto detail = std::make_shared<KeyController>("Detail", log);
  stack->Push(list, false);
  harness.ShowRootController(stack);
  stack->Push(detail, false);
  // One responder holds the focus at a time, so the upper page's claim on appearing makes the
  // lower one resign.
  EXPECT_EQ(log, (Log{"resign List"}));
  EXPECT_TRUE(detail->IsFirstResponder());
  EXPECT_FALSE(list->IsFirstResponder());
  log.clear();
  harness.Shake();
  harness.PressKey(platform::usage::kReturn, 0, "\r");
  EXPECT_EQ(log, (Log{"motion 1 Detail", "keys \r Detail"}));

  // A focused view inside the controller's view takes over (the controller is asked to resign)
  // and passes on what it does not handle.
  log.clear();
  auto field = std::make_shared<FocusView>();
  detail->GetView()->AddSubview(field);
  ASSERT_TRUE(field->BecomeFirstResponder());
  EXPECT_FALSE(detail->IsFirstResponder());
  harness.Shake();
  EXPECT_EQ(log, (Log{"resign Detail", "motion 1 Detail"}));

  // Popped, the controller's view leaves the window and the one below takes the keys again.
  log.clear();
  // Gives the focus back to the controller first, so that the pop takes it from the controller
  // itself. That is the "resign Detail" expected below; the field writes nothing when it loses the
  // focus.
  ASSERT_TRUE(detail->BecomeFirstResponder());
  stack->Pop(false);
  harness.RunUntilIdle();
  EXPECT_FALSE(detail->IsFirstResponder());
  EXPECT_TRUE(list->IsFirstResponder());
  harness.PressKey(4, 0, "a");
  EXPECT_EQ(log, (Log{"resign Detail", "keys a List"}));
}

// A dialog shown while the device turns covers the turned window, its panel centred again.
TEST(ControllerHarness, RotationReframesWhatIsPresented) {
  dialogtest::UseSourceResources();
  platform::ControllerHarness harness;
  auto stack = std::make_shared<MaskedStack>(platform::orientation_mask::kAll);
  stack->Push(std::make_shared<platform::ViewController>(), false);
  harness.ShowRootController(stack);
  auto box = std::make_shared<platform::AlertBox>("Saved", "", std::nullopt, std::vector<std::string>{"OK"});
  box->Show();
  harness.Rotate(Orientation::LandscapeLeft);
  EXPECT_EQ(box->GetView()->Frame(), (Rect{0, 0, 844, 390}));
  const Rect panel = box->GetView()->Subviews().front()->Frame();
  // The centre of the turned window: 844 / 2 = 422 across and 390 / 2 = 195 down. The panel's size
  // is left open, since it may follow the text.
  EXPECT_DOUBLE_EQ(panel.x + panel.width / 2, 422);
  EXPECT_DOUBLE_EQ(panel.y + panel.height / 2, 195);
}

}  // namespace
