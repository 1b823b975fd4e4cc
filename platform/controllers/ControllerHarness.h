// The test harness with controllers: what a user does to controllers (tap the left bar button,
// turn the device, answer the dialogs) on top of the view harness's input. Each ability runs the
// main loop until idle before it returns.
//
// The dialogs answer as the platform does: the dialog goes first (its animated dismissal runs to
// its end), then the answer arrives in a later turn of the main loop. An answer to a dialog that
// is not shown is a std::logic_error naming what was missing.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/Orientation.h"
#include "platform/views/ViewHarness.h"

namespace platform {

class ViewController;

class ControllerHarness : public ViewHarness {
 public:
  // How long a rotation takes, as will-rotate is told.
  static constexpr double kRotationSeconds = 0.3;

  ControllerHarness();
  explicit ControllerHarness(Options options);
  ~ControllerHarness();

  // A window with the root controller, made key and visible; the passes have run.
  std::shared_ptr<Window> ShowRootController(const std::shared_ptr<ViewController>& controller);

  // Presses the left bar button of the key window's visible top controller, whether the bar is
  // shown or not. No such button is a std::logic_error.
  void TapLeftBarButton();

  // Turns the device. An orientation the key window's root controller does not support (or does
  // not autorotate to), or the current one, changes nothing. Otherwise the root controller and
  // the controllers it shows are told will-rotate (orientation, 0.3 s), the screen and the window
  // turn, the layout pass runs, and they are told did-rotate with the previous orientation.
  void Rotate(Orientation orientation);

  // The titles of the controllers presented in the key window, the first presented first.
  [[nodiscard]] std::vector<std::string> PresentedTitles() const;

  // The choice sheet on top: taps its action at the position the sheet lists it (top to bottom,
  // the cancel action last) or the first listed with the title. The sheet goes, then the
  // action's handler runs. A position or title the sheet does not list is a std::invalid_argument.
  void TapSheetAction(std::size_t listedIndex);
  void TapSheetAction(const std::string& title);
  // Closes the popover on top with no action.
  void TapOutsidePopover();
  // The alert box on top: clicks its button by the platform's numbering; the box goes, then the
  // clicked event comes.
  void ClickAlertButton(std::size_t buttonIndex);
  // The activity sheet on top: the sheet goes, then the listed activity is prepared with the
  // items and performed. Or the sheet only goes. Either way the sheet's completion is told.
  void PerformActivity(std::size_t listedIndex);
  void DismissActivitySheet();
  // The document picker on top: the picked event with the file URL of the path, or the cancelled
  // event, then the picker goes; or it only goes (swiped away).
  void PickDocument(const std::string& path);
  void CancelPicker();
  void DismissPickerWithoutPick();
  // The export menu on top goes; its dismissed event tells whether an application was chosen.
  void DismissOptionsMenu(bool chosenApplication);

 private:
  // Dismisses the controller animated; `then` runs in a later turn once it has gone.
  void DismissThen(const std::shared_ptr<ViewController>& controller, std::function<void()> then);
};

}  // namespace platform
