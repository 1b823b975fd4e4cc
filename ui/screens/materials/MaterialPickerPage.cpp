// The material picker: its screen, the stored design it shows and the material it writes.
#include "ui/screens/materials/MaterialPickerPage.h"

#include <exception>
#include <utility>

#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/project/editing/ProjectEditing.h"
#include "engine/records/DocumentPackage.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/PageActions.h"
#include "ui/screens/materials/MaterialMessages.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

// ---- MaterialPickerScreen

std::any MaterialPickerScreen::TrailingArgument(const MaterialPageArgument& selection) {
  // The same pair is used to ask whether a page is registered and to open that page, so the
  // button's visibility and its tap agree.
  return MaterialDesignPair{selection.First, selection.Second};
}

// The base class's conditions come first; beyond them, the button appears only if the navigation
// has a page for the design pair.
bool MaterialPickerScreen::ShowsTrailingButton() const {
  return MaterialSelectionScreen::ShowsTrailingButton() &&
         framework::PageNavigation::IsRegistered(TrailingArgument(Selection()));
}

void MaterialPickerScreen::ApplyStyle() {
  // The colours follow the theme of the moment, so a switch to the dark style reaches them.
  if (const auto theme = symbols::AppTheme::Current()) {
    // Without a current theme both colours keep their last values.
    SetBackgroundColor(theme->SecondaryBackground());
    groupHeaderColour_ = MaterialPickerPage::GroupHeaderColourOf(theme->SecondaryBackground());
  }
  MaterialSelectionScreen::ApplyStyle();
  // Outside the theme branch, so a group header colour stored earlier still reaches the list.
  // Headers take the colour when they are made, so it affects those created from here on.
  if (List()) List()->SetHeaderAppearance(groupHeaderColour_);
}

void MaterialPickerScreen::AttachHandlers() {
  MaterialSelectionScreen::AttachHandlers();
  // The handlers are held by the header, which belongs to this screen; a strong pointer in them
  // would keep the screen alive through its own child. Once the screen is gone, lock() gives null
  // and the tap does nothing.
  const std::weak_ptr<Element> weak = weak_from_this();
  Header()->SetLeftAction([weak] {
    if (const auto self = std::static_pointer_cast<MaterialPickerScreen>(weak.lock())) self->OnHeaderAction();
  });
  Header()->RightButton()->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<MaterialPickerScreen>(weak.lock())) self->OnTrailingButton();
  });
}

void MaterialPickerScreen::DetachHandlers() {
  // Clears the two actions AttachHandlers set in addition to the base class's own; the two methods
  // must stay in step.
  MaterialSelectionScreen::DetachHandlers();
  Header()->SetLeftAction(nullptr);
  Header()->RightButton()->SetTapAction(nullptr);
}

void MaterialPickerScreen::OnHeaderAction() {
  // The page sets this callback while it is attached and clears it on detach, so it may be empty.
  if (closeRequested_) closeRequested_();
}

void MaterialPickerScreen::OnTrailingButton() {
  // A failed open is reported; the picker stays as it is.
  services::SafeInvoke::TryRun(services::ErrorSink::Default(),
                               [this] { (void)framework::PageNavigation::Open(TrailingArgument(Selection())); },
                               "material picker", "trailing page");
}

// ---- MaterialPickerPage

void MaterialPickerPage::Register() {
  // The factory ignores the argument it is given; the page reads it later through PageArgument.
  framework::PageNavigation::Register<MaterialPageArgument>(
      [](const std::any&) { return std::make_shared<MaterialPickerPage>(); });
}

// Keeps red, green and blue and takes nine tenths of the alpha, cut down to a whole number: 255
// gives 229.5 and so 229.
geometry::ColorRgba MaterialPickerPage::GroupHeaderColourOf(const geometry::ColorRgba& background) {
  geometry::ColorRgba colour = background;
  colour.A = static_cast<std::uint8_t>(static_cast<int>(background.A * 0.9));
  return colour;
}

MaterialPageArgument MaterialPickerPage::PageArgument() const {
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing; the page then works with a default argument, which has no project entry and no
  // selected material.
  if (const auto* argument = std::any_cast<MaterialPageArgument>(&Argument())) return *argument;
  return {};
}

std::shared_ptr<framework::Element> MaterialPickerPage::CreateScreen() {
  const MaterialPageArgument argument = PageArgument();
  // The page keeps its own pointer to the screen because the attach, detach and refresh steps all
  // work on it; each of them tests it first, as it is null until this has run.
  view_ = std::make_shared<MaterialPickerScreen>(calculate_);
  view_->SetSelection(argument);
  view_->SetOptions(argument.Key);
  if (const auto theme = symbols::AppTheme::Current()) {
    view_->SetBackgroundColor(theme->SecondaryBackground());
    view_->SetGroupHeaderColour(GroupHeaderColourOf(theme->SecondaryBackground()));
  }
  // A design that belongs to a project document gets no trailing button.
  view_->SetNoTrailingButton(argument.ProjectEntryKey.has_value());
  // Only the mode is known at this point; the design, shape and structure follow in Refresh, once
  // they have been loaded.
  CalculationSource source;
  source.ModelOnly = argument.ModelOnly;
  view_->SetSource(std::move(source));
  return view_;
}

void MaterialPickerPage::OnAttach() {
  ArgumentPage::OnAttach();
  if (!view_) return;
  // The page holds the view and the view holds these callbacks, so a strong pointer to the page
  // would close a cycle and neither would be freed.
  const std::weak_ptr<framework::PageBase> weak = weak_from_this();
  view_->SetItemChosen([weak](const MaterialListItem& item) {
    if (const auto self = std::static_pointer_cast<MaterialPickerPage>(weak.lock())) (void)self->OnItemChosen(item);
  });
  view_->SetCloseRequested([weak] {
    if (const auto self = std::static_pointer_cast<MaterialPickerPage>(weak.lock())) self->Finish();
  });
}

void MaterialPickerPage::OnDetach() {
  ArgumentPage::OnDetach();
  if (!view_) return;
  // Takes back what OnAttach set, so a tap that arrives after the detach no longer reaches the
  // page.
  view_->SetItemChosen(nullptr);
  view_->SetCloseRequested(nullptr);
}

// Loads the design again, gives the view its new source, then shows the items and marks the
// selection. The source has to be in place before the items are shown, because bound rows are
// calculated with it.
void MaterialPickerPage::Refresh() {
  ArgumentPage::Refresh();
  if (!view_ || !view_->List()) return;
  const MaterialPageArgument argument = PageArgument();
  std::optional<engine::project::DesignInProject> parts;
  std::exception_ptr failure;
  // An exception is kept, not passed on, so a load that throws and one that finds no design end in
  // the same branch below; in the second case failure is null and the message carries no reason.
  try {
    parts = DesignServices::LoadProjectParts(argument.First, argument.Second.value_or(std::string()), std::nullopt,
                                             argument.ProjectEntryKey, argument.Key);
  } catch (...) {
    failure = std::current_exception();
  }
  CalculationSource source;
  source.ModelOnly = argument.ModelOnly;
  loaded_ = parts && parts->Design;
  if (!loaded_) {
    // Without its design no row can be calculated: the list stays empty and the user is told.
    view_->SetSource(std::move(source));
    view_->List()->SetAllItems({});
    view_->List()->ShowItems(false);
    ShowMaterialMessage(kMessageTitleKey, kMissingDesignKey, failure);
    return;
  }
  source.Subject = parts->Design;
  source.Shape = parts->Shape;
  source.Structure = FrameOfView(parts->View);
  view_->SetSource(std::move(source));
  // The catalogue is read only when the list is empty, so later refreshes keep their items. A
  // failed load empties the list, and the next one that succeeds fills it again.
  if (view_->List()->AllItems().empty()) view_->List()->ReloadItems();
  view_->List()->ShowItems(false);
  // The key is set before the sync.
  view_->SetSelectionKey(argument.SelectedKey);
  view_->SyncToSelection();
}

void MaterialPickerPage::ApplyMaterial(const engine::codes::MaterialRecord& material) {
  const MaterialPageArgument argument = PageArgument();
  const std::string name = argument.Second.value_or(std::string());
  // Model-only wins even when there is a project entry. The other branch is reached only with an
  // entry present, which makes its dereference valid.
  if (argument.ModelOnly || !argument.ProjectEntryKey) {
    (void)DesignServices::ApplyDesignModel(argument.Key, argument.First, name, material);
  } else {
    (void)DesignServices::ApplyProjectDesignModel(argument.Key, *argument.ProjectEntryKey, argument.First, name,
                                                  material);
  }
}

// Ends the editing, writes the material, reports the usage and closes the page, in that order;
// true is returned only when the write did not throw.
bool MaterialPickerPage::OnItemChosen(const MaterialListItem& item) {
  if (view_) view_->EndEditing(true);
  try {
    ApplyMaterial(item.Material);
  } catch (...) {
    // Nothing was written: no usage event, and the page stays for another choice.
    const std::exception_ptr failure = std::current_exception();
    // The failure goes two ways: to the error sink with the material's name, and to the user as a
    // message.
    services::SafeInvoke::Report(services::ErrorSink::Default(), "material picker", item.Key().value_or(std::string()),
                                 failure);
    ShowMaterialMessage(kMessageTitleKey, kApplyFailedKey, failure);
    return false;
  }
  // Reported after the write, so only materials that were applied are counted, and before Finish
  // closes the page.
  navigation::PageActions::UsageOf(PageArgument().Key)
      .ReportEvent16(services::UsageTracker::DetailsOf(item.Material));
  Finish();
  return true;
}


}  // namespace ui::screens
