/*
 * Offers a file's target applications in a bottom dialog and reports how the dialog ended.
 * PresentOptionsMenu builds a sheet and presents it from the window's topmost controller;
 * DismissOptionsMenu gives the sheet up, dismisses it and then posts the handlers to the main
 * loop. The menu holds the sheet strongly while the sheet refers back weakly, so the two form no
 * ownership cycle.
 */
#include "platform/controllers/ExportMenu.h"

#include <stdexcept>

#include "platform/controllers/Popover.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"

namespace platform {

// The file name is copied, so Groups can build its rows even after the menu has gone.
ExportMenuSheet::ExportMenuSheet(const std::shared_ptr<ExportMenu>& menu)
    : DialogController(DialogPlacement::Bottom, "ExportMenu"), menu_(menu), fileName_(menu->FileName()) {
  ViewController::SetTitle(fileName_);
}

ExportMenuSheet::~ExportMenuSheet() = default;

std::vector<DialogGroup> ExportMenuSheet::Groups() const {
  DialogGroup targets;
  targets.rows.push_back({DialogRowKind::Title, fileName_, nullptr});
  for (const auto& app : ExportMenu::TargetApplications()) targets.rows.push_back({DialogRowKind::Button, app, nullptr});
  DialogGroup cancel;
  cancel.rows.push_back({DialogRowKind::Cancel, "Cancel", nullptr});
  return {std::move(targets), std::move(cancel)};
}

ExportMenu::ExportMenu(Url fileUrl) : url_(std::move(fileUrl)) {
  if (!url_.IsFileUrl()) throw std::invalid_argument("ExportMenu: the URL \"" + url_.Text() + "\" is not a file URL");
}

const std::vector<std::string>& ExportMenu::TargetApplications() {
  static const std::vector<std::string> apps{"Mail", "Messages", "Save to Files", "Print"};
  return apps;
}

std::string ExportMenu::FileName() const {
  const auto segments = url_.PathSegments();
  return segments.empty() ? std::string() : segments.back();
}

bool ExportMenu::PresentOptionsMenu(Rect rect, const std::shared_ptr<View>& view, bool animated) {
  PLATFORM_ASSERT_MAIN("ExportMenu::PresentOptionsMenu");
  auto window = view ? view->GetWindow() : nullptr;
  if (!window) throw std::logic_error("ExportMenu::PresentOptionsMenu: the view for \"" + FileName() + "\" is in no window");
  // A menu its presenter took away without a dismissal is gone all the same.
  if (sheet_ && !sheet_->PresentingController()) sheet_.reset();
  if (sheet_) throw std::logic_error("ExportMenu::PresentOptionsMenu: the menu for \"" + FileName() + "\" is shown already");
  auto top = TopmostController(*window);
  if (!top) throw std::logic_error("ExportMenu::PresentOptionsMenu: the window of the view holds no controller");
  auto sheet = std::make_shared<ExportMenuSheet>(shared_from_this());
  // On the pad, Present throws std::invalid_argument for a popover without a source view, so it is
  // set beforehand.
  if (auto* popover = sheet->GetPopover()) {
    popover->SetSourceView(view);
    popover->SetSourceRect(rect);
  }
  top->Present(sheet, animated);
  // Stored after Present returns: if that throws, the menu still counts as not shown.
  sheet_ = sheet;
  chosen_ = false;
  return true;
}

void ExportMenu::DismissOptionsMenu(bool applicationChosen, bool animated) {
  PLATFORM_ASSERT_MAIN("ExportMenu::DismissOptionsMenu");
  if (!sheet_) return;
  // Taking the sheet out first makes a repeated call return above, so one showing sends one event.
  auto sheet = std::move(sheet_);
  chosen_ = applicationChosen;
  sheet->Dismiss(animated, [weak = weak_from_this(), applicationChosen] {
    // The choice travels by value because a new showing resets chosen_; a menu destroyed meanwhile
    // sends nothing.
    Runtime::Main()->Post([weak, applicationChosen] {
      if (auto self = weak.lock())
        self->dismissed_.ForEach([&](const DismissedHandler& handler) { handler(*self, applicationChosen); });
    });
  });
}

}  // namespace platform
