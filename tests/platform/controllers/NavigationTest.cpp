// The navigation stack: appearance order and virtual times of push, pop and set-controllers,
// removal below the top, and the bar's space.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controllers/BarButton.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/Popover.h"
#include "platform/kit/Screen.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::NavigationStack;
using platform::ViewController;

using Log = std::vector<std::string>;

// Writes each appearance callback with the virtual time it came at.
class TimedController : public ViewController {
 public:
  // The log and the harness are held by reference, so both must outlive the controller. The tests
  // declare them before the Shown that owns the controllers, and so they are destroyed after it.
  TimedController(std::string name, Log& log, platform::ViewHarness& harness)
      : name_(std::move(name)), log_(log), harness_(harness) {}
  // The animated flag is dropped here and in the three callbacks below. An animated run then
  // differs from a plain one only in its times, and one expected list can serve both.
  void ViewWillAppear(bool) override { Write("will-appear"); }
  void ViewDidAppear(bool) override { Write("did-appear"); }
  void ViewWillDisappear(bool) override { Write("will-disappear"); }
  void ViewDidDisappear(bool) override { Write("did-disappear"); }

 private:
  // An entry reads like "B did-appear @350", with the harness's virtual clock read at the moment
  // of the call. Rebase searches for the first '@', so a controller's name must not contain one.
  void Write(const char* what) { log_.push_back(name_ + " " + what + " @" + std::to_string(harness_.Now().count())); }
  std::string name_;
  Log& log_;
  platform::ViewHarness& harness_;
};

// Owns the stack, the controllers and the window for the length of a test. `c`, and `b` when it
// was not asked for, are created but stay off the stack, ready to be pushed or presented.
struct Shown {
  std::shared_ptr<NavigationStack> stack;
  std::shared_ptr<ViewController> a;
  std::shared_ptr<ViewController> b;
  std::shared_ptr<ViewController> c;
  std::shared_ptr<platform::Window> window;
};

// A stack with `a` (and `b` above it when asked) shown in a key window; the log is cleared and
// the clock read as 0 from here on.
Shown ShowStack(platform::ViewHarness& harness, Log& log, bool withB) {
  Shown s;
  s.stack = std::make_shared<NavigationStack>();
  s.a = std::make_shared<TimedController>("A", log, harness);
  s.b = std::make_shared<TimedController>("B", log, harness);
  s.c = std::make_shared<TimedController>("C", log, harness);
  // The stack is filled without animation before it has a window. Whatever the callbacks write
  // during this setup is wiped by the clear below.
  s.stack->Push(s.a, false);
  if (withB) s.stack->Push(s.b, false);
  s.window = platform::Window::Create();
  platform::SetRootViewController(*s.window, s.stack);
  s.window->MakeKeyAndVisible();
  // Must run before the log is cleared: work still queued by showing the window could otherwise
  // write its callbacks into the part of the log that the test checks.
  harness.RunUntilIdle();
  log.clear();
  return s;
}

// Keeps the text up to and including '@' and subtracts `start` from the number after it: with
// start 500, "A did-appear @850" becomes "A did-appear @350". The line needs an '@'. Without one,
// at + 1 wraps round to 0 and stoll is handed the whole line, where it throws on a leading name.
std::string Rebase(const std::string& line, long long start) {
  const auto at = line.find('@');
  return line.substr(0, at + 1) + std::to_string(std::stoll(line.substr(at + 1)) - start);
}

TEST(Navigation, TransitionsSendTheFourCallbacksInPlatformOrder) {
  // `withB` picks the starting stack, A alone or A with B on top. `from` is the controller that
  // leaves the top and `to` the one that takes its place; `act` makes the change under test.
  struct Case {
    const char* name;
    bool withB;
    std::function<void(Shown&, bool animated)> act;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"push", false, [](Shown& s, bool animated) { s.stack->Push(s.b, animated); }, "A", "B"},
      {"pop", true, [](Shown& s, bool animated) { (void)s.stack->Pop(animated); }, "B", "A"},
      {"set controllers with a new top", true, [](Shown& s, bool animated) { s.stack->SetControllers({s.a, s.c}, animated); },
       "B", "C"},
  };
  // Each case runs once without and once with animation, on a new harness, log and stack, so no
  // callback or clock time carries over from the run before.
  for (const Case& c : cases)
    for (const bool animated : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (animated ? ", animated" : ""));
      platform::ViewHarness harness;
      Log log;
      Shown s = ShowStack(harness, log, c.withB);
      // ShowStack does not reset the clock, so its reading is taken here and Rebase subtracts it
      // from the logged times.
      const long long start = harness.Now().count();
      c.act(s, animated);
      harness.RunUntilIdle();
      // One second is well past the 350 ms at which an animated change ends, so the closing
      // callbacks are in the log by now, and a stray later one would be caught as well.
      harness.Advance(std::chrono::milliseconds(1000));
      Log rebased;
      for (const auto& line : log) rebased.push_back(Rebase(line, start));
      // Only the two "did" callbacks wait for the animation. The two "will" callbacks are expected
      // at 0 in both runs.
      const std::string later = animated ? "@350" : "@0";
      const std::string from = c.from, to = c.to;
      // The whole list is compared, so order and count are checked too. In the set-controllers
      // case this also shows that A, which stays below the top, is sent nothing.
      EXPECT_EQ(rebased, (Log{from + " will-disappear @0", to + " will-appear @0", from + " did-disappear " + later,
                              to + " did-appear " + later}));
      // Once the change is over, the new top's view lies directly in the stack's view and the
      // controller that left no longer counts as shown.
      EXPECT_EQ(s.stack->TopController()->GetView()->Superview(), s.stack->GetView());
      EXPECT_EQ(s.stack->ShownChildren().size(), 1U);
    }
}

TEST(Navigation, PopRemovesTheTopOnlyAndTheLastStays) {
  platform::ViewHarness harness;
  Log log;
  Shown s = ShowStack(harness, log, true);
  // The stack is now A, B, C from bottom to top, so the pops below must return C first and then B.
  s.stack->Push(s.c, false);
  EXPECT_EQ(s.stack->Pop(false), s.c);
  EXPECT_EQ(s.stack->Controllers(), (std::vector<std::shared_ptr<ViewController>>{s.a, s.b}));
  // A popped controller is also detached from the stack as its parent, which leaves it free to be
  // used elsewhere.
  EXPECT_EQ(s.c->Parent(), nullptr);
  EXPECT_EQ(s.stack->Pop(false), s.b);
  // Cleared after B's pop has written its callbacks, so that the empty log below speaks for the
  // refused pop alone.
  log.clear();
  // With only A left, Pop returns null, sends no callback and keeps A as the top.
  EXPECT_EQ(s.stack->Pop(false), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s.stack->TopController(), s.a);
}

TEST(Navigation, RemovingBelowTheTopIsQuietAndKeepsTheTopShown) {
  platform::ViewHarness harness;
  Log log;
  Shown s = ShowStack(harness, log, true);
  s.stack->Push(s.c, false);
  // Drops the callbacks of pushing C, so anything in the log from here on comes from
  // SetControllers.
  log.clear();
  // B's view is still loaded from when it was the top; it goes with B, and C stays shown.
  ASSERT_TRUE(s.b->IsViewLoaded());
  // Animation is asked for, but C is the top both before and after, so no transition takes place.
  // The second of virtual time that follows would bring out the callbacks of one if it had
  // started.
  s.stack->SetControllers({s.a, s.c}, true);
  harness.Advance(std::chrono::milliseconds(1000));
  EXPECT_TRUE(log.empty());
  // This means something only because B's view was already loaded, as asserted above. If GetView
  // had to load a new view here, that view would have no superview whatever the stack had done.
  EXPECT_EQ(s.b->GetView()->Superview(), nullptr);
  EXPECT_EQ(s.b->Parent(), nullptr);
  EXPECT_EQ(s.stack->TopController(), s.c);
  EXPECT_EQ(s.c->Appearance(), platform::AppearanceState::Appeared);
}

TEST(Navigation, HidingTheBarGivesItsSpaceToTheContent) {
  platform::ViewHarness harness;
  Log log;
  Shown s = ShowStack(harness, log, false);
  // The phone's top safe-area inset is 47 points; the bar is 44 below it.
  EXPECT_EQ(s.stack->BarView()->Frame(), (platform::Rect{0, 47, 390, 44}));
  // The content starts where the bar ends, at 47 + 44 = 91, and fills the remaining 844 - 91 = 753
  // points of the screen's height.
  EXPECT_EQ(s.a->GetView()->Frame(), (platform::Rect{0, 91, 390, 844 - 91}));
  s.stack->SetBarHidden(true, false);
  harness.RunUntilIdle();
  EXPECT_TRUE(s.stack->BarView()->IsHidden());
  // With the bar hidden the content starts at 0, not at 47: it takes the safe-area strip as well
  // as the bar's 44 points.
  EXPECT_EQ(s.a->GetView()->Frame(), (platform::Rect{0, 0, 390, 844}));
}

}  // namespace

namespace {

TEST(Navigation, TheBarShowsTheTopControllersLeftButton) {
  platform::ViewHarness harness;
  Log log;
  Shown s = ShowStack(harness, log, false);
  // B exists but has not been pushed, so it has no stack yet. The push below sets the link that
  // GetNavigationStack returns.
  EXPECT_EQ(s.b->GetNavigationStack(), nullptr);
  s.stack->Push(s.b, false);
  EXPECT_EQ(s.b->GetNavigationStack(), s.stack);

  // Declared before the button because the button's handler holds it by reference and counts into
  // it.
  int presses = 0;
  auto back = std::make_shared<platform::BarButton>("Back", platform::BarButtonStyle::Bordered,
                                                    [&](platform::BarButton&) { ++presses; });
  // The second attribute is left unset with nullopt. The blue part, 0.8, is read back further down
  // to show that the attributes were kept for the Normal state.
  back->SetTitleTextAttributes({platform::Color{0.1, 0.4, 0.8, 1}, std::nullopt}, platform::ControlState::Normal);
  // The button is set after B has become the top, so this also checks that the bar follows a later
  // change to the item of the controller it already shows.
  s.b->GetNavigationItem().SetLeftBarButton(back);
  harness.RunUntilIdle();
  // The dump holds the bar's frame and the button's title, so one string checks both the place and
  // the content.
  EXPECT_EQ(harness.DumpTree(s.stack->BarView().get()), "NavigationBar (0, 47, 390, 44) \"Back\"\n");
  EXPECT_EQ(s.stack->GetNavigationItem().LeftBarButton(), nullptr);  // the stack's own item is separate
  // Presses the button as read back from B's item, which shows that the item holds the same button
  // with its handler and not just its title.
  s.b->GetNavigationItem().LeftBarButton()->Press();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(back->TitleTextAttributesFor(platform::ControlState::Normal).color->blue, 0.8);

  // Popped, B no longer sets the bar.
  (void)s.stack->Pop(false);
  // The bar is dumped again once the loop is idle. Its frame must be the same as before, with the
  // title gone, because A has no left button.
  harness.RunUntilIdle();
  EXPECT_EQ(harness.DumpTree(s.stack->BarView().get()), "NavigationBar (0, 47, 390, 44)\n");
}

}  // namespace

namespace {

TEST(Presentation, PresentAndDismissSendTheirCallbacksThenRunTheCompletion) {
  for (const bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    platform::ViewHarness harness;
    Log log;
    Shown s = ShowStack(harness, log, false);
    const long long start = harness.Now().count();
    // Writes in the same "text @time" form as TimedController, so completions and callbacks share
    // one log. Their order can be compared and Rebase handles both.
    auto note = [&](const char* what) { log.push_back(std::string(what) + " @" + std::to_string(harness.Now().count())); };
    // A presents C while A itself sits in the stack. C is never pushed, so the stack's own list of
    // controllers does not change.
    s.a->Present(s.c, animated, [&] { note("presented"); });
    // The clock is moved by a fixed 1000 ms, so the dismissal starts at 1000 in both runs. It also
    // leaves the 350 ms presentation time to finish first.
    harness.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(s.a->PresentedController(), s.c);
    EXPECT_EQ(s.c->PresentingController(), s.a);
    // The two differ while something is presented: VisibleController follows the presentation to
    // C, while TopController stays with the stack's own A.
    EXPECT_EQ(s.stack->VisibleController(), s.c);
    EXPECT_EQ(s.stack->TopController(), s.a);
    // Shown over everything: the last subview of the window.
    EXPECT_EQ(s.window->Subviews().back(), s.c->GetView());
    // Dismiss is called on the presented controller itself, not on the one that presented it.
    s.c->Dismiss(animated, [&] { note("dismissed"); });
    harness.Advance(std::chrono::milliseconds(1000));
    Log rebased;
    for (const auto& line : log) rebased.push_back(Rebase(line, start));
    const std::string later = animated ? "@350" : "@0";
    const std::string dismissAt = "@1000";
    // An animated dismissal starts at 1000 and takes 350 ms, so it ends at 1350.
    const std::string dismissedAt = animated ? "@1350" : "@1000";
    // Each completion comes after the matching "did" callback, at the same time. A has no entries:
    // being covered by a presented controller sends it no disappearance, and uncovering it sends
    // no appearance.
    EXPECT_EQ(rebased, (Log{"C will-appear @0", "C did-appear " + later, "presented " + later, "C will-disappear " + dismissAt,
                            "C did-disappear " + dismissedAt, "dismissed " + dismissedAt}));
    // A dismissal must undo the view's place in the window and the links in both directions,
    // otherwise A would still count as presenting.
    EXPECT_EQ(s.c->GetView()->Superview(), nullptr);
    EXPECT_EQ(s.a->PresentedController(), nullptr);
    EXPECT_EQ(s.c->PresentingController(), nullptr);
  }
}

TEST(Presentation, OneAtATimeAndOnlyFromAWindow) {
  platform::ViewHarness harness;
  Log log;
  Shown s = ShowStack(harness, log, false);
  // The titles are set because the expected messages below name the controllers by them.
  s.a->SetTitle("Members");
  s.b->SetTitle("Choices");
  s.c->SetTitle("Question");
  s.a->Present(s.b, false);
  testsupport::ExpectFailure<std::logic_error>(
      [&] { s.a->Present(s.c, false); },
      "ViewController::Present: the controller \"Members\" already presents \"Choices\"; it cannot present \"Question\" as well");
  // This controller is never given a window, while C is still unpresented after the refusal above,
  // so the window is the only obstacle left.
  auto loose = std::make_shared<ViewController>();
  loose->SetTitle("Loose");
  testsupport::ExpectFailure<std::logic_error>([&] { loose->Present(s.c, false); },
                                               "ViewController::Present: the controller \"Loose\" is in no window; it cannot "
                                               "present \"Question\"");
  // Dismissing with nothing presented runs the completion only.
  int completions = 0;
  // Ends A's presentation of B, so that the next call on A finds nothing presented.
  s.b->Dismiss(false);
  s.a->Dismiss(false, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
}

}  // namespace

namespace {

// A controller shown in a popover on the pad, as the sheets are.
class PopoverController : public ViewController {
 public:
  // This answer and the screen profile together decide whether GetPopover returns a popover. The
  // test below checks that a plain ViewController gets none on either device.
  [[nodiscard]] bool PresentsInPopoverOnPad() const override { return true; }
};

TEST(Presentation, OnlyThePadMakesAPopoverAndItNeedsASourceView) {
  struct Case {
    const char* name;
    platform::ScreenProfile profile;
    bool popover;
  };
  for (const Case& c : {Case{"phone", platform::ScreenProfile::Phone(), false}, Case{"pad", platform::ScreenProfile::Pad(), true}}) {
    SCOPED_TRACE(c.name);
    // The profile makes this pass a phone or a pad, so the harness has to exist before the
    // controllers are created and asked for their popovers.
    platform::ViewHarness harness(platform::Harness::Options{c.profile});
    Log log;
    Shown s = ShowStack(harness, log, false);
    auto sheet = std::make_shared<PopoverController>();
    sheet->SetTitle("Choices");
    // The same sheet class has a popover on the pad and null on the phone, so callers must check
    // before using it.
    EXPECT_EQ(sheet->GetPopover() != nullptr, c.popover);
    EXPECT_EQ(std::make_shared<ViewController>()->GetPopover(), nullptr);
    if (c.popover) {
      testsupport::ExpectFailure<std::invalid_argument>(
          [&] { s.a->Present(sheet, false); },
          "ViewController::Present: the controller \"Choices\" is shown in a popover on the pad and has no source view");
      // The refused call must leave no half-made presentation behind, because the same sheet is
      // presented again below once it has a source.
      EXPECT_EQ(s.a->PresentedController(), nullptr);
      // The view gives the popover its source and the rectangle narrows it to a part of that view.
      // On the pad the view is required before Present.
      sheet->GetPopover()->SetSourceView(s.a->GetView());
      sheet->GetPopover()->SetSourceRect({10, 20, 30, 40});
    }
    // On the phone this is the first call, and it succeeds with no popover and no source view. On
    // the pad it is the second attempt, after the source was set.
    s.a->Present(sheet, false);
    EXPECT_EQ(s.a->PresentedController(), sheet);
    if (c.popover) {
      EXPECT_EQ(sheet->GetPopover()->SourceView(), s.a->GetView());
      EXPECT_EQ(sheet->GetPopover()->SourceRect(), (platform::Rect{10, 20, 30, 40}));
    }
  }
}

}  // namespace
