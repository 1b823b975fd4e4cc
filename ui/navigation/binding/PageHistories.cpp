#include "ui/navigation/binding/PageHistories.h"

#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

screens::HistoryObject ControllerPageHistory::GoBack() {
  screens::HistoryObject content = PageHistory::GoBack();
  Rebind(content);
  return content;
}

screens::HistoryObject ControllerPageHistory::GoForward() {
  screens::HistoryObject content = PageHistory::GoForward();
  Rebind(content);
  return content;
}

void ControllerPageHistory::Rebind(const screens::HistoryObject& content) {
  // No move: loading "the entry" would bind a fresh template design over the user's page.
  if (!content || owner_ == nullptr) return;
  const SavedDesign loaded = owner_->LoadDesign(SubjectTarget(), SubjectArgument(), content, true);
  if (const auto& callback = owner_->CallbackJ()) callback(loaded.Source, loaded.Companion);
  const ValuePresenter& presenter = owner_->Presenter();
  // The controller opens its histories with the page's subject kind as the route's target.
  owner_->SetNavigationState(std::static_pointer_cast<const screens::PageSubject>(SubjectTarget()), loaded.Source,
                             PageController::SelectionPair(presenter.Owner(), presenter.Selection()), std::nullopt);
}

CallbackPageHistory::CallbackPageHistory(std::shared_ptr<screens::IHistoryStore> store,
                                         std::shared_ptr<framework::IApplicationHost> host, EntryLoader loader)
    : PageHistory(std::move(store), std::move(host)), loader_(std::move(loader)) {
  if (!loader_) throw services::NullReferenceError("a callback page history needs a design loader");
}

screens::HistoryObject CallbackPageHistory::GoBack() {
  screens::HistoryObject content = PageHistory::GoBack();
  Deliver(content);
  return content;
}

screens::HistoryObject CallbackPageHistory::GoForward() {
  screens::HistoryObject content = PageHistory::GoForward();
  Deliver(content);
  return content;
}

void CallbackPageHistory::Deliver(const screens::HistoryObject& content) {
  // No move: there is no new entry, and a null design must not reach the page.
  if (!content) return;
  std::shared_ptr<screens::DesignSource> design = loader_(Key(), SubjectTarget(), SubjectArgument(), content);
  if (loaded_) loaded_(SubjectTarget(), std::move(design));
}

}  // namespace ui::navigation
