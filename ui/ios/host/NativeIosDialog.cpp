/*
 * Builds an action sheet from the given titles, ties each action to its position in the list, and
 * presents it. The popover, where the platform uses one, is set up last, just before presenting.
 */
#include "ui/ios/host/NativeIosDialog.h"

#include <string>

#include "platform/controllers/ChoiceSheet.h"
#include "platform/controllers/Popover.h"
#include "platform/controllers/ViewController.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/INativeView.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::ios {

namespace {

// The cancel action does nothing: one handler, made on first use, serves every sheet.
const platform::SheetAction::Handler& CancelHandler() {
  static const platform::SheetAction::Handler handler = [](platform::SheetAction&) {};
  return handler;
}

}  // namespace

void NativeIosDialog::ShowChoices(const std::shared_ptr<platform::ViewController>& presenter,
                                  const std::optional<std::string>& title, const std::optional<std::string>& message,
                                  const std::vector<std::string>& titles, framework::ChoiceCancel cancel,
                                  const std::shared_ptr<framework::INativeView>& anchor,
                                  const std::function<void(std::size_t index)>& chosen) {
  if (!presenter) throw services::NullReferenceError("a choice dialog needs a presenting controller");
  auto sheet = std::make_shared<platform::ChoiceSheet>(title, message, platform::ChoiceSheetStyle::ActionSheet);
  // The cancel action stands first in the sheet but has no index, so it does not shift the
  // positions of the choices.
  if (cancel == framework::ChoiceCancel::Offer) {
    const auto text = util::LocalizedText::GetText(util::TextRegistry::Default().GetOrEmpty(std::string(kCancelTextKey)));
    sheet->AddAction(std::make_shared<platform::SheetAction>(text, platform::SheetActionStyle::Cancel, CancelHandler()));
  }
  for (std::size_t index = 0; index < titles.size(); ++index) {
    // The handler keeps its own copies of chosen and index, because this method has returned by
    // the time the user picks. With the titles Red and Blue, picking Blue calls chosen(1), with or
    // without a cancel action.
    sheet->AddAction(std::make_shared<platform::SheetAction>(titles[index], platform::SheetActionStyle::Default,
                                                             [chosen, index](platform::SheetAction&) {
                                                               if (chosen) chosen(index);
                                                             }));
  }
  // A missing anchor is an error only here, where a popover exists; the platform needs a source to
  // point it at before the sheet is presented.
  if (auto* popover = sheet->GetPopover()) {
    if (!anchor) throw services::NullReferenceError("a choice dialog in a popover needs an anchor view");
    const auto view = std::dynamic_pointer_cast<platform::View>(anchor);
    if (!view) throw services::InvalidCastError("the anchor of a choice dialog in a popover must be a platform view");
    popover->SetSourceView(view);
    const auto bounds = view->Bounds();
    // The rectangle is in the anchor's own coordinates, so it starts at 0, 0: an anchor of 120 by
    // 40 gives {0, 0, 120, 40}.
    popover->SetSourceRect(platform::Rect{0, 0, bounds.width, bounds.height});
  }
  presenter->Present(sheet, true);
}

}  // namespace ui::ios
