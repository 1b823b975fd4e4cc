// View controllers: the lazily loaded root view, parents and children, the window's root
// controller's appearance, the responder chain and the trait walk.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controllers/ViewController.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::Rect;
using platform::View;
using platform::ViewController;
using platform::Window;

using Log = std::vector<std::string>;

// A view that writes its trait changes to a shared log.
class LogView : public View {
 public:
  // The log is held by reference and must outlive the view; the tests declare it before the
  // controllers that own such views.
  LogView(Rect frame, std::string name, Log& log) : View(frame), name_(std::move(name)), log_(log) {}
  // A call without previous traits is left out, so the log holds only changes from one set of
  // traits to another.
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override {
    if (previous) log_.push_back(name_ + " traits");
  }

 private:
  std::string name_;
  Log& log_;
};

// A controller that writes its callbacks to a shared log.
class LogController : public ViewController {
 public:
  LogController(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void ViewWillAppear(bool animated) override { Write("will-appear", animated); }
  void ViewDidAppear(bool animated) override { Write("did-appear", animated); }
  void ViewWillDisappear(bool animated) override { Write("will-disappear", animated); }
  void ViewDidDisappear(bool animated) override { Write("did-disappear", animated); }
  // Uses the same filter as LogView, so a style change gives one entry for the controller and one
  // for its view, and their order can be compared.
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override {
    if (previous) log_.push_back(name_ + " traits");
  }
  // Reads the first press, so the set must not be empty. The base class is still called after
  // logging, so this override only listens in on the press and does not replace its handling.
  void PressesBegan(const platform::PressSet& presses) override {
    log_.push_back(name_ + " key " + presses.front().Key.Characters);
    ViewController::PressesBegan(presses);
  }
  // Counts the runs of LoadView, to tell a view that is kept from one that is loaded anew.
  int loads = 0;

 protected:
  // GetView relies on this to call SetView. The view logs as "A.view" for a controller named "A",
  // which keeps its entries apart from the controller's own.
  void LoadView() override {
    ++loads;
    SetView(std::make_shared<LogView>(Rect{0, 0, 390, 844}, name_ + ".view", log_));
  }

 private:
  // Adds " animated" only when the flag is set, so "A will-appear" in an expected list also states
  // that the callback came without animation.
  void Write(const char* what, bool animated) { log_.push_back(name_ + " " + what + (animated ? " animated" : "")); }
  std::string name_;
  Log& log_;
};

// A controller whose LoadView forgets to set a view.
class ForgetfulController : public ViewController {
 protected:
  // Returns without calling SetView, which makes GetView throw an error that names the controller
  // by its title.
  void LoadView() override {}
};

TEST(ViewControllers, RootViewIsLoadedOnceWhenFirstAskedFor) {
  platform::ViewHarness harness;
  Log log;
  auto controller = std::make_shared<LogController>("A", log);
  // Asking whether the view is loaded must not load it; only the GetView call below does.
  EXPECT_FALSE(controller->IsViewLoaded());
  auto view = controller->GetView();
  EXPECT_TRUE(controller->IsViewLoaded());
  EXPECT_EQ(controller->GetView(), view);
  EXPECT_EQ(controller->loads, 1);
  // The view points back to its controller through Owner. SetView has to keep this link in step,
  // as the replacement below checks.
  EXPECT_EQ(view->Owner(), controller);

  // A replaced view loses its owner; unloading makes the next ask load again.
  auto other = std::make_shared<View>(Rect{0, 0, 10, 10});
  // Setting a view directly takes the place of loading one, so `loads` stays at 1 until the view
  // has been set to null and asked for again.
  controller->SetView(other);
  EXPECT_EQ(view->Owner(), nullptr);
  controller->SetView(nullptr);
  EXPECT_EQ(other->Owner(), nullptr);
  (void)controller->GetView();
  EXPECT_EQ(controller->loads, 2);

  auto forgetful = std::make_shared<ForgetfulController>();
  forgetful->SetTitle("Members");
  testsupport::ExpectFailure<std::logic_error>([&] { (void)forgetful->GetView(); },
                                               "ViewController::GetView: LoadView of the controller \"Members\" set no view");
}

TEST(ViewControllers, ChildrenRefuseCyclesAndMoveBetweenParents) {
  platform::ViewHarness harness;
  auto a = std::make_shared<ViewController>();
  auto b = std::make_shared<ViewController>();
  auto c = std::make_shared<ViewController>();
  a->SetTitle("A");
  a->AddChild(b);
  b->AddChild(c);
  // The tree is A over B over C, so putting A under C would close a loop. The check has to climb
  // the ancestors, since A is not C's direct parent.
  testsupport::ExpectFailure<std::logic_error>(
      [&] { c->AddChild(a); }, "ViewController::AddChild: the controller \"A\" is the parent itself or one of its ancestors");
  // C still belongs to B at this point. Adding it to A moves it: B's list becomes empty and A
  // holds both B and C.
  a->AddChild(c);
  EXPECT_EQ(c->Parent(), a);
  EXPECT_TRUE(b->Children().empty());
  ASSERT_EQ(a->Children().size(), 2U);
  c->RemoveFromParent();
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_EQ(a->Children().size(), 1U);
}

// Both orders of setting the root and showing the window must end in a single appearance, so
// neither step may assume that the other has already happened.
TEST(ViewControllers, WindowShowsItsRootControllerOnce) {
  struct Case {
    const char* name;
    bool rootFirst;
  };
  for (const Case& c : {Case{"root, then make key and visible", true}, Case{"make key and visible, then root", false}}) {
    SCOPED_TRACE(c.name);
    platform::ViewHarness harness;
    Log log;
    auto controller = std::make_shared<LogController>("A", log);
    auto window = Window::Create();
    if (c.rootFirst) platform::SetRootViewController(*window, controller);
    window->MakeKeyAndVisible();
    if (!c.rootFirst) platform::SetRootViewController(*window, controller);
    // A repeated call on a window that already shows its root. The two-entry log below proves that
    // it does not send the callbacks again.
    window->MakeKeyAndVisible();
    harness.RunUntilIdle();
    EXPECT_EQ(log, (Log{"A will-appear", "A did-appear"}));
    EXPECT_EQ(platform::RootViewController(*window), controller);

    // Another root controller replaces it: the old one disappears, the new one appears.
    log.clear();
    // The log is compared without running the loop in between, so the replacement has to send its
    // four callbacks inside the call, the old controller's pair first.
    platform::SetRootViewController(*window, std::make_shared<LogController>("B", log));
    EXPECT_EQ(log, (Log{"A will-disappear", "A did-disappear", "B will-appear", "B did-appear"}));
  }
}

TEST(ViewControllers, ControllersSitInTheResponderChainAndTheTraitWalk) {
  platform::ViewHarness harness;
  Log log;
  auto parent = std::make_shared<LogController>("P", log);
  auto child = std::make_shared<LogController>("C", log);
  parent->AddChild(child);
  // Making C a child of P does not place its view. The view is added to P's view by hand here, and
  // the responder chain and the trait walk below depend on both links.
  auto childView = child->GetView();
  childView->SetFrame({0, 100, 390, 200});
  parent->GetView()->AddSubview(childView);
  auto window = Window::Create();
  platform::SetRootViewController(*window, parent);
  window->MakeKeyAndVisible();
  harness.RunUntilIdle();

  // The child's view → the child → the parent's view → the parent → the window.
  EXPECT_EQ(childView->NextResponder(), child.get());
  EXPECT_EQ(child->NextResponder(), parent->GetView().get());
  EXPECT_EQ(parent->GetView()->NextResponder(), parent.get());
  EXPECT_EQ(parent->NextResponder(), window.get());

  // With no first responder a key press starts at the root view and reaches its controller.
  log.clear();
  // Only P logs the key. The press travels from P's view upwards, so the child C lower down does
  // not see it.
  harness.PressKey(platform::usage::kReturn, 0, "\r");
  EXPECT_EQ(log, (Log{"P key \r"}));

  // Dark style: each controller before its view, parents first.
  log.clear();
  // Sets the style through the harness and lets the loop go idle before the order of the trait
  // calls is read.
  harness.SetInterfaceStyle(platform::InterfaceStyle::Dark);
  harness.RunUntilIdle();
  EXPECT_EQ(log, (Log{"P traits", "P.view traits", "C traits", "C.view traits"}));
  EXPECT_EQ(child->TraitCollection()->Style(), platform::InterfaceStyle::Dark);
}

TEST(ViewControllers, AppearanceTransitionsSendEachCallbackOnceAndReachShownChildren) {
  platform::ViewHarness harness;
  Log log;
  auto parent = std::make_shared<LogController>("P", log);
  auto shown = std::make_shared<LogController>("S", log);
  auto hidden = std::make_shared<LogController>("H", log);
  parent->AddChild(shown);
  parent->AddChild(hidden);
  // Only S's view is placed inside P's view. That separates it from H, which is just as much a
  // child and whose view is loaded as well.
  parent->GetView()->AddSubview(shown->GetView());
  (void)hidden->GetView();  // loaded, but not in the parent's tree

  // The same transition is begun twice and ended twice. The second Begin finds an appearance
  // already under way and the second End finds none open, so neither adds to the log.
  parent->BeginAppearanceTransition(true, true);
  parent->BeginAppearanceTransition(true, true);
  parent->EndAppearanceTransition();
  parent->EndAppearanceTransition();
  parent->BeginAppearanceTransition(false, false);
  parent->EndAppearanceTransition();
  // In each phase the parent comes first and its shown child follows, with the same animated flag.
  // H has no entries, since its view is not in P's tree.
  EXPECT_EQ(log, (Log{"P will-appear animated", "S will-appear animated", "P did-appear animated", "S did-appear animated",
                      "P will-disappear", "S will-disappear", "P did-disappear", "S did-disappear"}));
  EXPECT_EQ(hidden->Appearance(), platform::AppearanceState::Disappeared);
}

}  // namespace
