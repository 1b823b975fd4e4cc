/*
 * Plays a user's part for tests: finds what the key window shows, acts on it, then runs the main
 * loop until idle. The dialog abilities start at OnTop, which returns the topmost presented
 * controller if it is of the wanted type and throws otherwise, so a wrong test stops before
 * anything is dismissed. Most then go through DismissThen, which runs the dismissal to its end and
 * delivers the answer in a later turn. Document pickers raise their event before they go, and
 * activity sheets and export menus are told to close through their own methods.
 */
#include "platform/controllers/ControllerHarness.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/controllers/ActivitySheet.h"
#include "platform/controllers/AlertBox.h"
#include "platform/controllers/BarButton.h"
#include "platform/controllers/ChoiceSheet.h"
#include "platform/controllers/DocumentPicker.h"
#include "platform/controllers/ExportMenu.h"
#include "platform/controllers/InterfaceRotation.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/Runtime.h"
#include "platform/views/View.h"

namespace platform {
namespace {

// The member name goes into the message, so the error names the ability the test called and not
// this helper.
std::shared_ptr<Window> RequireKeyWindow(const char* member) {
  auto window = Window::KeyWindow();
  if (!window) throw std::logic_error(std::string("ControllerHarness::") + member + ": no window is visible");
  return window;
}

// The controller the user sees in the stack: descends through navigation stacks to their tops.
std::shared_ptr<ViewController> VisibleLeaf(std::shared_ptr<ViewController> controller) {
  // Stacks may be nested, so the loop goes on until the controller is no stack. A stack with
  // nothing visible is itself the result.
  while (auto stack = std::dynamic_pointer_cast<NavigationStack>(controller)) {
    auto top = stack->VisibleController();
    if (!top) break;
    controller = top;
  }
  return controller;
}

// The topmost presented controller when it is a T; otherwise a logic_error naming what is missing.
template <typename T>
std::shared_ptr<T> OnTop(const char* member, const char* what) {
  // The last presented controller counts as the top one. With T as ViewController any presented
  // controller matches, which is how TapOutsidePopover uses it.
  auto window = RequireKeyWindow(member);
  const auto presented = PresentedControllers(*window);
  auto top = presented.empty() ? nullptr : std::dynamic_pointer_cast<T>(presented.back());
  if (!top)
    throw std::logic_error(std::string("ControllerHarness::") + member + ": no " + what + " is shown on top" +
                           (presented.empty() ? std::string() : " (on top: \"" + presented.back()->Title() + "\")"));
  return top;
}

}  // namespace

ControllerHarness::ControllerHarness() : ControllerHarness(Options{}) {}

// The orientation is set through a free function and is not a member of the harness, so it is put
// to portrait here and again in the destructor. Without that, a test that ends rotated would hand
// its orientation to the next one.
ControllerHarness::ControllerHarness(Options options) : ViewHarness(std::move(options)) {
  SetCurrentInterfaceOrientation(Orientation::Portrait);
}

ControllerHarness::~ControllerHarness() { SetCurrentInterfaceOrientation(Orientation::Portrait); }

// The root controller is in place before the window becomes key and visible, and the loop then
// runs until idle, so the caller gets a window whose first passes are done.
std::shared_ptr<Window> ControllerHarness::ShowRootController(const std::shared_ptr<ViewController>& controller) {
  auto window = Window::Create();
  SetRootViewController(*window, controller);
  window->MakeKeyAndVisible();
  RunUntilIdle();
  return window;
}

void ControllerHarness::TapLeftBarButton() {
  auto window = RequireKeyWindow("TapLeftBarButton");
  auto root = RootViewController(*window);
  auto top = root ? VisibleLeaf(root) : nullptr;
  // A window without a root controller gives no top and so no button; the error then names the
  // controller as "(none)".
  const auto button = top ? top->GetNavigationItem().LeftBarButton() : nullptr;
  if (!button)
    throw std::logic_error("ControllerHarness::TapLeftBarButton: the visible controller " +
                           (top ? "\"" + top->Title() + "\"" : std::string("(none)")) + " has no left bar button");
  button->Press();
  RunUntilIdle();
}

void ControllerHarness::Rotate(Orientation orientation) {
  auto window = RequireKeyWindow("Rotate");
  // RotateInterface gets the two steps that belong to the harness as callbacks: changing the
  // screen's size and safe area, and running the loop until idle.
  RotateInterface(*window, orientation, kRotationSeconds,
                  {[this](Size size, Insets safeArea) { SetScreenSize(size, safeArea); }, [this] { RunUntilIdle(); }});
}

}  // namespace platform

namespace platform {

std::vector<std::string> ControllerHarness::PresentedTitles() const {
  std::vector<std::string> titles;
  // With no key window the list is empty. This query does not throw, unlike the abilities that act
  // on a dialog.
  auto window = Window::KeyWindow();
  if (!window) return titles;
  for (const auto& c : PresentedControllers(*window)) titles.push_back(c->Title());
  return titles;
}

void ControllerHarness::DismissThen(const std::shared_ptr<ViewController>& controller, std::function<void()> then) {
  // The completion posts `then` instead of calling it, so the answer runs in a turn of its own
  // after the dismissal has finished. An empty `then` posts nothing.
  controller->Dismiss(true, [then = std::move(then)] {
    if (then) Runtime::Main()->Post(then);
  });
  // The clock has to move by the whole transition for the animated dismissal to complete;
  // RunUntilIdle then runs what the completion posted.
  Advance(Milliseconds{ViewController::kPresentTransitionMs});
  RunUntilIdle();
}

void ControllerHarness::TapSheetAction(std::size_t listedIndex) {
  auto sheet = OnTop<ChoiceSheet>("TapSheetAction", "choice sheet");
  const auto listed = sheet->ListedActions();
  // Positions count from 0 in listed order, so a sheet with three actions takes 0 to 2. The check
  // comes before the dismissal, so a bad position leaves the sheet up.
  if (listedIndex >= listed.size())
    throw std::invalid_argument("ControllerHarness::TapSheetAction: the sheet \"" + sheet->Title() + "\" lists " +
                                std::to_string(listed.size()) + " actions; there is no action " + std::to_string(listedIndex));
  auto action = listed[listedIndex];
  // The action is captured by shared pointer, so it is still there when its handler runs, after
  // the sheet has gone.
  DismissThen(sheet, [action] { action->Run(); });
}

void ControllerHarness::TapSheetAction(const std::string& title) {
  auto sheet = OnTop<ChoiceSheet>("TapSheetAction", "choice sheet");
  const auto listed = sheet->ListedActions();
  // Titles need not be unique; the first match from the top wins. The tap itself is left to the
  // overload by position, which finds the same sheet again because nothing has run in between.
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (listed[i]->Title() == title) return TapSheetAction(i);
  throw std::invalid_argument("ControllerHarness::TapSheetAction: the sheet \"" + sheet->Title() + "\" lists no action \"" +
                              title + "\"");
}

void ControllerHarness::TapOutsidePopover() {
  auto top = OnTop<ViewController>("TapOutsidePopover", "controller");
  if (!top->GetPopover())
    throw std::logic_error("ControllerHarness::TapOutsidePopover: \"" + top->Title() + "\" is not shown in a popover");
  // An export menu is closed through its menu object, with false for no application chosen; other
  // popovers, and an export sheet without a menu, are simply dismissed.
  if (auto menu = std::dynamic_pointer_cast<ExportMenuSheet>(top); menu && menu->Menu()) {
    menu->Menu()->DismissOptionsMenu(false, true);
    Advance(Milliseconds{ViewController::kPresentTransitionMs});
    RunUntilIdle();
    return;
  }
  DismissThen(top, {});
}

void ControllerHarness::ClickAlertButton(std::size_t buttonIndex) {
  auto box = OnTop<AlertBox>("ClickAlertButton", "alert box");
  (void)box->ButtonTitle(buttonIndex);
  // The box is captured too, which keeps it alive until the click is raised on it after its
  // dismissal.
  DismissThen(box, [box, buttonIndex] { box->RaiseClicked(buttonIndex); });
}

void ControllerHarness::PerformActivity(std::size_t listedIndex) {
  auto sheet = OnTop<ActivitySheet>("PerformActivity", "activity sheet");
  const auto count = sheet->ListedActivities().size();
  if (listedIndex >= count)
    throw std::invalid_argument("ControllerHarness::PerformActivity: the sheet lists " + std::to_string(count) +
                                " activities; there is no activity " + std::to_string(listedIndex));
  // The sheet is told of the choice while it is still on top, and DismissThen is not used; the
  // advance gives the transition its full time before the loop runs until idle.
  sheet->ChooseActivity(listedIndex);
  Advance(Milliseconds{ViewController::kPresentTransitionMs});
  RunUntilIdle();
}

void ControllerHarness::DismissActivitySheet() { DismissThen(OnTop<ActivitySheet>("DismissActivitySheet", "activity sheet"), {}); }

void ControllerHarness::PickDocument(const std::string& path) {
  auto picker = OnTop<DocumentPicker>("PickDocument", "document picker");
  // The picker answers first and goes second, the reverse of a choice sheet or an alert box.
  // Handlers, and the work they post, run while it is still presented.
  picker->RaisePicked({Url::FromFilePath(path)});
  RunUntilIdle();
  DismissThen(picker, {});
}

void ControllerHarness::CancelPicker() {
  auto picker = OnTop<DocumentPicker>("CancelPicker", "document picker");
  // The same order as PickDocument: the cancelled event and its follow-up work are done before the
  // dismissal starts.
  picker->RaiseCancelled();
  RunUntilIdle();
  DismissThen(picker, {});
}

void ControllerHarness::DismissPickerWithoutPick() { DismissThen(OnTop<DocumentPicker>("DismissPickerWithoutPick", "document picker"), {}); }

void ControllerHarness::DismissOptionsMenu(bool chosenApplication) {
  auto sheet = OnTop<ExportMenuSheet>("DismissOptionsMenu", "export menu");
  auto menu = sheet->Menu();
  // Without a menu there is nothing to pass chosenApplication to, so the sheet is just dismissed.
  if (!menu) {
    DismissThen(sheet, {});
    return;
  }
  menu->DismissOptionsMenu(chosenApplication, true);
  Advance(Milliseconds{ViewController::kPresentTransitionMs});
  RunUntilIdle();
}

}  // namespace platform
